#pragma once
// keilfeld-trace run as a child process, as a user runs it, and the scratch folders and
// pixel tests that its pictures are checked with.

#include "tests/support/child_process.hpp"

#include <gtest/gtest.h>

#include <QImage>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <functional>
#include <sstream>
#include <string>
#include <unistd.h>
#include <vector>

namespace keilfeld::testing {

struct TToolResult {
    int Status;
    std::string Out;
    std::string Err;
};

// Status is the exit code, or minus the signal that ended the tool.
inline TToolResult RunTraceWith(const std::vector<std::string>& args, const std::function<void()>& inChild = {})
{
    std::vector<std::string> arguments{KEILFELD_TRACE};
    arguments.insert(arguments.end(), args.begin(), args.end());
    const TChildResult child = RunChild(arguments, {}, ::testing::TempDir(), std::chrono::seconds(300), inChild);
    return {child.Exited ? child.ExitCode : -child.Signal, child.Out, child.Err};
}

// args as typed on a command line: words separated by blanks, '' an empty word.
inline TToolResult RunTrace(const std::string& args)
{
    std::vector<std::string> arguments;
    std::istringstream words(args);
    for (std::string word; words >> word;)
        arguments.push_back(word == "''" ? "" : word);
    return RunTraceWith(arguments);
}

// A fresh directory for one test's files.
inline std::filesystem::path ScratchDirectory(const std::string& name)
{
    // Named after this process too: another suite may run beside this one (a sanitized or an
    // emulated build) and clear its own scratch folders.
    const std::filesystem::path dir =
        std::filesystem::path(::testing::TempDir()) / ("keilfeld-trace-" + name + "-" + std::to_string(getpid()));
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    return dir;
}

inline bool IsSilver(const QImage& image, int x, int y) { return (image.pixel(x, y) & 0xFFFFFFu) == 0xC0C0C0u; }

// The names in a folder, sorted; bytes as they are.
inline std::vector<std::string> Listing(const std::filesystem::path& dir)
{
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(dir))
        names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

}  // namespace keilfeld::testing
