#pragma once
// The program's entry and exit: command line, floating-point environment, the one window,
// the main loop.

#include "app/start_options.hpp"

#include <functional>
#include <string>

namespace keilfeld {

class TForm1;

// keilfeld's main: answers --help and --version (before anything of a window system is
// touched), refuses a bad start option with status 2, else runs the window.
int RunProgram(int argc, char** argv);

// Runs the window; returns its exit code (0 on every path a user can reach; 1, after one line
// on standard error, when no display can be opened). beforeMainLoop lets tests drive the real
// program from inside its own main loop.
int RunApplication(int argc, char** argv, const std::function<void(TForm1&)>& beforeMainLoop = {},
                   const TStartOptions& options = {});

// Brings the start options to the window and shows it: maximised, or over the whole screen.
// Returns one line for standard error when an option could not be followed as given (a
// zoom larger than the screen allows), else nothing.
std::string ApplyStartOptions(TForm1& form, const TStartOptions& options);

}  // namespace keilfeld
