// The trace tool as a user runs it: its output format and its answers to bad input.

#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <regex>
#include <sstream>
#include <string>
#include <sys/wait.h>

namespace {

struct TToolResult {
    int Status;
    std::string Out;
    std::string Err;
};

TToolResult RunTrace(const std::string& args)
{
    const std::string errFile = ::testing::TempDir() + "trace_stderr.txt";
    const std::string command = std::string(KEILFELD_TRACE) + " " + args + " 2>" + errFile;
    FILE* pipe = popen(command.c_str(), "r");
    TToolResult result{};
    std::array<char, 4096> buffer{};
    std::size_t n;
    while ((n = std::fread(buffer.data(), 1, buffer.size(), pipe)) > 0)
        result.Out.append(buffer.data(), n);
    const int status = pclose(pipe);
    result.Status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    if (FILE* err = std::fopen(errFile.c_str(), "r")) {
        while ((n = std::fread(buffer.data(), 1, buffer.size(), err)) > 0)
            result.Err.append(buffer.data(), n);
        std::fclose(err);
    }
    return result;
}

TEST(TraceToolTest, PrintsActiveCountsAndTheWholeTable)
{
    const TToolResult r = RunTrace("--voltage 5000 --speed 20 --steps 4600");
    ASSERT_EQ(r.Status, 0) << r.Err;
    EXPECT_EQ(r.Err, "");
    std::istringstream lines(r.Out);
    std::string line;
    std::getline(lines, line);
    EXPECT_EQ(line, "active 2250 2");
    std::getline(lines, line);
    EXPECT_EQ(line, "active 4500 3");
    const std::regex row(R"(wavefront (\d+) ([0-3]) (\S+) (\S+) (\S+) (\S+) (-?\d+) (-?\d+) (-?\d+))");
    int rows = 0;
    while (std::getline(lines, line)) {
        std::smatch m;
        ASSERT_TRUE(std::regex_match(line, m, row)) << line;
        EXPECT_EQ(std::stoi(m[1]), 1 + rows / 4);
        EXPECT_EQ(std::stoi(m[2]), rows % 4);
        if (rows == 0) {
            EXPECT_EQ(m[9], "4600");  // wave front 1's step counter
            // Reals round-trip exactly through %La.
            long double y = 0;
            ASSERT_EQ(std::sscanf(m[4].str().c_str(), "%La", &y), 1);
            EXPECT_LT(y, 300.0L);
        }
        ++rows;
    }
    EXPECT_EQ(rows, 480);
    // A fresh launch prints the exact source position in hexadecimal.
    EXPECT_NE(r.Out.find("wavefront 120 3 0x0p+0 0x9.6p+5 "), std::string::npos);
}

TEST(TraceToolTest, ReportsRecyclingWithItsStep)
{
    const TToolResult r = RunTrace("--voltage 0 --speed 40 --steps 91125");
    ASSERT_EQ(r.Status, 0) << r.Err;
    EXPECT_NE(r.Out.find("recycle 90000 1\nrecycle 91125 2\n"), std::string::npos);
    EXPECT_NE(r.Out.find("active 88875 80\n"), std::string::npos);
}

TEST(TraceToolTest, RejectsBadInputWithOneLineAndStatusTwo)
{
    const std::pair<const char*, const char*> cases[] = {
        {"--voltage 8001", "--voltage"}, {"--voltage -1", "--voltage"}, {"--speed 0", "--speed"},
        {"--speed 41", "--speed"},       {"--speed 12x", "--speed"},   {"--steps", "--steps"},
        {"--steps 0", "--steps"},        {"--steps 100000001", "--steps"}, {"--steps abc", "--steps"},
        {"--speed ''", "--speed"},       {"--speed +5", "--speed"},    {"--frobnicate 1", "--frobnicate"},
        {"--voltage 99999999999999999999", "--voltage"},
    };
    for (const auto& [args, named] : cases) {
        SCOPED_TRACE(args);
        const TToolResult r = RunTrace(args);
        EXPECT_EQ(r.Status, 2);
        EXPECT_EQ(r.Out, "");
        EXPECT_NE(r.Err.find(named), std::string::npos) << r.Err;
        EXPECT_EQ(std::count(r.Err.begin(), r.Err.end(), '\n'), 1) << r.Err;
    }
    const TToolResult range = RunTrace("--speed 41");
    EXPECT_NE(range.Err.find("1 to 40"), std::string::npos) << range.Err;
}

TEST(TraceToolTest, HelpPrintsUsage)
{
    const TToolResult r = RunTrace("--help");
    EXPECT_EQ(r.Status, 0);
    EXPECT_EQ(r.Out.rfind("Usage: keilfeld-trace", 0), 0u);
}

}  // namespace
