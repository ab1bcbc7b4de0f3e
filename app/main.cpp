/*
 * Hands the process's arguments to RunProgram and returns its exit status.
 */
#include "app/application.hpp"

int main(int argc, char** argv) { return keilfeld::RunProgram(argc, argv); }
