#pragma once
// The program's entry and exit: floating-point environment, the one window, the main loop.

#include <functional>

namespace keilfeld {

class TForm1;

// Runs the program; returns its exit code (0 on every path a user can reach).
// beforeMainLoop lets tests drive the real program from inside its own main loop.
int RunApplication(int argc, char** argv, const std::function<void(TForm1&)>& beforeMainLoop = {});

}  // namespace keilfeld
