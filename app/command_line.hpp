#pragma once
// keilfeld's command line. Only --help, --version and the window's start options are the
// program's own; every other argument is left to Qt (-platform, -style, ...) or ignored.

#include "start_options.hpp"

#include <string>
#include <vector>

namespace keilfeld {

enum class TCommand { Run, Help, Version, Invalid };

struct TCommandLine {
    TCommand Command = TCommand::Run;
    TStartOptions Start;
    std::string Error;  // for Invalid: one line naming the option and what it takes
};

// args without the program's name. --help and --version end the parsing where they stand.
TCommandLine ParseCommandLine(const std::vector<std::string>& args);

std::string Usage();

}  // namespace keilfeld
