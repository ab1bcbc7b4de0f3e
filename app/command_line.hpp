#pragma once
// keilfeld's command line. Only --help, --version, the window's start options and the
// settings (--voltage, --speed, --sides, --fringes, --electrons, --steps, --seed) are the
// program's own; every other argument is left to Qt (-platform, -style, ...), and an option
// that Qt does not take either gets a warning and is ignored. A setting's bad value gets a German line and is left
// out, the rest applied; a bad --zoom ends the program.

#include "app/start_options.hpp"

#include <string>
#include <vector>

namespace keilfeld {

enum class TCommand { Run, Help, Version, Invalid };

struct TCommandLine {
    TCommand Command = TCommand::Run;
    TStartOptions Start;
    std::string Error;  // for Invalid: one line naming the option and what it takes
    // For standard error: one line for each setting refused.
    std::vector<std::string> Warnings;
};

// args without the program's name. --help and --version end the parsing where they stand, and
// win over a bad option anywhere on the line.
TCommandLine ParseCommandLine(const std::vector<std::string>& args);

// The options among args that are not the program's own: of the arguments Qt left after
// taking its own, those that a mistyped option leaves (a value after --zoom is --zoom's).
std::vector<std::string> UnknownOptions(const std::vector<std::string>& args);
// One line naming them, ignored, for standard error; empty when there are none.
std::string UnknownOptionsWarning(const std::vector<std::string>& unknown);

std::string Usage();

}  // namespace keilfeld
