// Every quit path, twenty times each at random moments of a run, as separate processes of
// the real program in a real window under a private X server: each ends with status 0,
// without a signal, a core dump or a sanitizer report; closing lets the current step end,
// "Ende" ends the process within its click.

#include "tests/reliability/quit_soak_scenario.hpp"
#include "tests/support/child_process.hpp"
#include "tests/support/xvfb_server.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <ostream>
#include <string>

namespace keilfeld::testing {

// Filled in by main before any test runs; each round starts this same executable again through it.
std::string selfPath;

namespace {

constexpr int Rounds = 20;

struct TQuitPath {
    const char* Scenario;
    bool EndsThroughTheMainLoop;  // closing does; "Ende" ends the process inside its click
    // Round r runs with FirstSeed + r, so "close-paused" uses 2000 to 2019. The bases lie 1000
    // apart, which keeps the seeds of two paths from meeting while Rounds stays at 1000 or below.
    std::uint64_t FirstSeed;
};

constexpr TQuitPath quitPaths[] = {{"close-running", true, 1000},
                                   {"close-paused", true, 2000},
                                   {"ende-running", false, 3000},
                                   {"ende-paused", false, 4000}};

// GoogleTest finds this by argument-dependent lookup and names the scenario in its messages
// instead of dumping the struct's bytes.
void PrintTo(const TQuitPath& path, std::ostream* out) { *out << path.Scenario; }

// What AddressSanitizer, LeakSanitizer and UndefinedBehaviorSanitizer print when they report.
constexpr const char* sanitizerMarkers[] = {"ERROR: AddressSanitizer", "ERROR: LeakSanitizer",
                                            "runtime error:", "SUMMARY: UndefinedBehaviorSanitizer",
                                            "SUMMARY: AddressSanitizer"};

int Count(const std::string& text, const std::string& what)
{
    int count = 0;
    for (std::size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1))
        ++count;
    return count;
}

class QuitSoakTest : public ::testing::TestWithParam<TQuitPath> {};

TEST_P(QuitSoakTest, EveryRoundEndsCleanly)
{
    const TQuitPath path = GetParam();
    XvfbServer server;
    ASSERT_FALSE(server.Display().empty()) << "Xvfb did not start";
    // Scenario and process id in the name keep parallel test processes out of each other's
    // directory, so a "core" found there comes from this path's own rounds.
    const std::filesystem::path workDir =
        std::filesystem::path(::testing::TempDir()) /
        ("keilfeld-quit-" + std::string(path.Scenario) + "-" + std::to_string(getpid()));
    std::filesystem::create_directories(workDir);

    int clean = 0, midPasses = 0;
    long long firstStep = -1, lastStep = -1;
    for (int round = 0; round < Rounds; ++round) {
        const std::uint64_t seed = path.FirstSeed + static_cast<std::uint64_t>(round);
        SCOPED_TRACE(std::string(path.Scenario) + ", round " + std::to_string(round));
        const TChildResult r = RunChild({selfPath, "--scenario", path.Scenario, std::to_string(seed)},
                                        {{"QT_QPA_PLATFORM", "xcb"}, {"DISPLAY", server.Display()}}, workDir.string(),
                                        std::chrono::seconds(120));
        const std::string both = r.Out + r.Err;
        // The checks in a round are EXPECT, not ASSERT: a failed round is reported and the
        // remaining rounds and the clean-up still run.
        EXPECT_FALSE(r.TimedOut);
        EXPECT_TRUE(r.Exited) << "ended by signal " << r.Signal << "\n" << both;
        EXPECT_EQ(r.ExitCode, 0) << both;
        EXPECT_FALSE(r.CoreDumped);
        EXPECT_FALSE(std::filesystem::exists(workDir / "core"));
        for (const char* marker : sanitizerMarkers)
            EXPECT_EQ(r.Err.find(marker), std::string::npos) << r.Err;

        const std::string reached = "reached " + std::string(path.Scenario) + " at step ";
        const std::size_t at = r.Out.find(reached);
        EXPECT_NE(at, std::string::npos) << both;
        EXPECT_EQ(r.Out.find("not paused"), std::string::npos);
        const int stepsAfterQuit = Count(r.Out, "ended after the quit request");
        const bool midPass = r.Out.find(", between two drawings") != std::string::npos;
        midPasses += midPass;
        // A quit between two drawings leaves one step to finish, so exactly one "ended" line
        // follows. After a finished step, or in the hold, there is none.
        if (path.EndsThroughTheMainLoop) {
            // The run completes the step it was in, and the main loop ends.
            EXPECT_EQ(stepsAfterQuit, midPass ? 1 : 0) << r.Out;
            // The newline is part of the check: a main loop that ended with the run still
            // executing prints "main loop ended inside a run", which must not match.
            EXPECT_NE(r.Out.find("main loop ended\n"), std::string::npos) << both;
        } else {
            EXPECT_EQ(stepsAfterQuit, 0) << r.Out;
            // Searched without the newline, so either form of the closing line counts as a failure
            // here.
            EXPECT_EQ(r.Out.find("main loop ended"), std::string::npos) << both;
        }
        if (at != std::string::npos) {
            // Reads the digits right after the prefix: in "reached ende-paused at step 1234,
            // while" the conversion stops at the comma and gives 1234. Without the npos check
            // above, the offset would point outside the text.
            const long long step = std::atoll(r.Out.c_str() + at + reached.size());
            firstStep = firstStep < 0 ? step : std::min(firstStep, step);
            lastStep = std::max(lastStep, step);
        }
        // Counts only exit state and the "reached" line. Sanitizer reports and wrong step counts
        // fail the test through their own checks, not through this number.
        clean += r.Exited && r.ExitCode == 0 && !r.CoreDumped && at != std::string::npos;
    }
    std::filesystem::remove_all(workDir);
    std::printf("%s: %d of %d runs of the program under Xvfb ended cleanly, quitting between steps %lld and "
                "%lld, %d of them between two drawings of a pass\n",
                path.Scenario, clean, Rounds, firstStep, lastStep, midPasses);
    EXPECT_EQ(clean, Rounds);
}

INSTANTIATE_TEST_SUITE_P(QuitPaths, QuitSoakTest, ::testing::ValuesIn(quitPaths),
                         [](const ::testing::TestParamInfo<TQuitPath>& info) {
                             // GoogleTest accepts only letters, digits and underscores in these
                             // names, so "close-running" becomes "close_running".
                             std::string name = info.param.Scenario;
                             std::replace(name.begin(), name.end(), '-', '_');
                             return name;
                         });

}  // namespace
}  // namespace keilfeld::testing

int main(int argc, char** argv)
{
    // Absolute: the children run in a directory of their own.
    keilfeld::testing::selfPath = std::filesystem::absolute(argv[0]).string();
    // Decided before GoogleTest is initialised, so a child plays its scenario and never runs the
    // tests itself.
    if (argc == 4 && std::string(argv[1]) == "--scenario") {
        // With a count of 1 the application is told of the program path only, not of the scenario
        // arguments behind it.
        int qtArgc = 1;
        return keilfeld::testing::RunQuitSoakScenario(qtArgc, argv, argv[2], std::stoull(argv[3]));
    }
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
