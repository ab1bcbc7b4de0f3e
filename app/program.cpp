/*
 * Parses the command line once and turns the result into an exit status: 0 or 1 after printing
 * help or version, 2 for a refused option, otherwise whatever RunApplication returns.
 */
#include "app/application.hpp"
#include "app/command_line.hpp"
#include "app/standard_output.hpp"
#include "app/version.hpp"

#include <cstdio>
#include <string>
#include <vector>

namespace keilfeld {

int RunProgram(int argc, char** argv)
{
    const TCommandLine line = ParseCommandLine(std::vector<std::string>(argv + 1, argv + argc));
    switch (line.Command) {
    case TCommand::Help:
    case TCommand::Version: {
        TStandardOutput out;
        out.Write(line.Command == TCommand::Help ? Usage() : VersionLine("keilfeld"));
        // Finish flushes, so text lost only at that point still gives status 1.
        return out.Finish("keilfeld") ? 0 : 1;
    }
    case TCommand::Invalid: std::fprintf(stderr, "%s\n", line.Error.c_str()); return 2;
    case TCommand::Run: break;
    }
    for (const std::string& warning : line.Warnings)
        std::fprintf(stderr, "%s\n", warning.c_str());
    return RunApplication(argc, argv, {}, line.Start);
}

}  // namespace keilfeld
