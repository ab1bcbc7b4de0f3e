#pragma once
// The program's entry and exit: floating-point environment, the one window, the main loop.

namespace keilfeld {

// Runs the program; returns its exit code (0 on every path a user can reach).
int RunApplication(int argc, char** argv);

}  // namespace keilfeld
