// The software extended type's own source, compiled here with its products and quotients in
// 32-bit parts (its build for the browser's WebAssembly), for the programs that test that build.
#include "simulation/extended80.cpp"
#include "simulation/extended80_hex.cpp"
