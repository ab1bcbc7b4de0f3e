// keilfeld-trace as a shell and a terminal meet it: ended by a signal in the middle of a run,
// its picture on standard output, its progress on a terminal, an option that does nothing.

#include "tests/tools/trace_tool_run.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <poll.h>
#include <pty.h>
#include <regex>
#include <sstream>
#include <string>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace {

using namespace keilfeld::testing;
using namespace std::chrono_literals;

long Lines(const std::string& text) { return std::count(text.begin(), text.end(), '\n'); }

std::string Contents(const std::filesystem::path& path)
{
    std::ifstream file(path, std::ios::binary);
    std::stringstream bytes;
    bytes << file.rdbuf();
    return bytes.str();
}

// keilfeld-trace running beside the test, which signals it and waits for its end. Its
// standard output and error go to the descriptors given (-1: /dev/null).
class TRunningTrace {
public:
    TRunningTrace(const std::vector<std::string>& args, int out, int err, std::vector<int> ignoredSignals = {})
    {
        pid_ = fork();
        if (pid_ != 0)
            return;
        const int null = open("/dev/null", O_RDWR);
        dup2(out >= 0 ? out : null, STDOUT_FILENO);
        dup2(err >= 0 ? err : null, STDERR_FILENO);
        // What the test runner ignores is not the shell's state a user starts the tool in.
        for (const int signal : {SIGINT, SIGTERM, SIGHUP})
            std::signal(signal, SIG_DFL);
        for (const int signal : ignoredSignals)
            std::signal(signal, SIG_IGN);
        std::vector<char*> argv;
#ifdef KEILFELD_CHILD_EMULATOR
        for (const char* word : {KEILFELD_CHILD_EMULATOR})
            argv.push_back(const_cast<char*>(word));
#endif
        argv.push_back(const_cast<char*>(KEILFELD_TRACE));
        for (const std::string& arg : args)
            argv.push_back(const_cast<char*>(arg.c_str()));
        argv.push_back(nullptr);
        execv(argv[0], argv.data());
        _exit(127);
    }
    ~TRunningTrace()
    {
        if (pid_ > 0 && !status_) {
            kill(pid_, SIGKILL);
            waitpid(pid_, nullptr, 0);
        }
    }
    TRunningTrace(const TRunningTrace&) = delete;
    TRunningTrace& operator=(const TRunningTrace&) = delete;

    void Signal(int signal) const { kill(pid_, signal); }

    // The exit code, or minus the signal that ended it; none while it still runs after limit.
    std::optional<int> Wait(std::chrono::milliseconds limit)
    {
        const auto deadline = std::chrono::steady_clock::now() + limit * EmulationSlowdown;
        while (!status_) {
            int status = 0;
            if (waitpid(pid_, &status, WNOHANG) == pid_)
                status_ = WIFEXITED(status) ? WEXITSTATUS(status) : -WTERMSIG(status);
            else if (std::chrono::steady_clock::now() > deadline)
                break;
            else
                std::this_thread::sleep_for(10ms);
        }
        return status_;
    }

private:
    pid_t pid_ = -1;
    std::optional<int> status_;
};

// Waits until dir holds count entries; false when it never does.
bool WaitForEntries(const std::filesystem::path& dir, std::size_t count)
{
    const auto deadline = std::chrono::steady_clock::now() + 120s * EmulationSlowdown;
    while (Listing(dir).size() != count)
        if (std::chrono::steady_clock::now() > deadline)
            return false;
        else
            std::this_thread::sleep_for(10ms);
    return true;
}

// A pseudo-terminal: the child's end, and what arrives at the test's.
class TPseudoTerminal {
public:
    TPseudoTerminal() { ok_ = openpty(&master_, &slave_, nullptr, nullptr, nullptr) == 0; }
    ~TPseudoTerminal()
    {
        if (ok_)
            close(master_), close(slave_);
    }
    TPseudoTerminal(const TPseudoTerminal&) = delete;
    TPseudoTerminal& operator=(const TPseudoTerminal&) = delete;

    bool Ok() const { return ok_; }
    int ChildEnd() const { return slave_; }

    // Reads until seen(text so far) or the limit; all read.
    std::string ReadUntil(const std::function<bool(const std::string&)>& seen, std::chrono::seconds limit) const
    {
        std::string text;
        const auto deadline = std::chrono::steady_clock::now() + limit * EmulationSlowdown;
        while (!seen(text) && std::chrono::steady_clock::now() < deadline) {
            pollfd terminal{master_, POLLIN, 0};
            if (poll(&terminal, 1, 100) <= 0)
                continue;
            char buffer[4096];
            const ssize_t n = read(master_, buffer, sizeof buffer);
            if (n <= 0)
                break;
            text.append(buffer, static_cast<std::size_t>(n));
        }
        return text;
    }

private:
    bool ok_ = false;
    int master_ = -1, slave_ = -1;
};

// Ctrl+C, SIGTERM or SIGHUP during a long run: the folder holds what it held before (the old
// picture whole, no temporary file), and the tool ends by that very signal, as a shell expects.
// A signal the tool was started with ignored (nohup) stays ignored. Standard error, not a
// terminal, gets nothing though the run lasts longer than a progress line waits.
TEST(TraceTerminalTest, SignalsEndALongRunAndLeaveTheFolderAsItWas)
{
    struct TCase {
        const char* What;
        int Signal;
        std::vector<int> Ignored;
    };
    const TCase cases[] = {
        {"Ctrl+C", SIGINT, {}},
        {"SIGTERM", SIGTERM, {}},
        {"SIGHUP", SIGHUP, {}},
        {"SIGHUP under nohup, then SIGTERM", SIGHUP, {SIGHUP}},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.What);
        const std::filesystem::path dir = ScratchDirectory("signal-" + std::to_string(c.Signal));
        std::ofstream(dir / "scene.png") << "an old picture";
        const std::filesystem::path errors = dir.string() + ".err";
        const int err = open(errors.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        TRunningTrace trace({"--steps", "100000000", "--png", (dir / "scene.png").string()}, -1, err, c.Ignored);
        close(err);
        // The temporary file beside the picture shows that the run is under way.
        ASSERT_TRUE(WaitForEntries(dir, 2)) << ::testing::PrintToString(Listing(dir));
        trace.Signal(c.Signal);
        int ending = c.Signal;
        if (!c.Ignored.empty()) {
            EXPECT_FALSE(trace.Wait(3s)) << "an ignored signal ended the run";
            EXPECT_EQ(Listing(dir).size(), 2u);
            ending = SIGTERM;
            trace.Signal(ending);
        }
        EXPECT_EQ(trace.Wait(60s), -ending);
        EXPECT_EQ(Listing(dir), std::vector<std::string>{"scene.png"});
        EXPECT_EQ(Contents(dir / "scene.png"), "an old picture");
        EXPECT_EQ(Contents(errors), "");
    }
}

// "--png -" writes the very bytes "--png FILE" writes, and nothing else, to standard output.
TEST(TraceTerminalTest, PictureOnStandardOutputIsTheFilesPicture)
{
    const std::filesystem::path dir = ScratchDirectory("png-stdout");
    const std::vector<std::string> runs[] = {{"--steps", "1500"}, {"--steps", "2500", "--voltage", "0", "--fringes"}};
    for (const std::vector<std::string>& run : runs) {
        SCOPED_TRACE(::testing::PrintToString(run));
        std::vector<std::string> toFile = run, toOutput = run;
        toFile.insert(toFile.end(), {"--png", (dir / "scene.png").string()});
        toOutput.insert(toOutput.end(), {"--png", "-"});
        const TToolResult file = RunTraceWith(toFile), output = RunTraceWith(toOutput);
        ASSERT_EQ(file.Status, 0) << file.Err;
        ASSERT_EQ(output.Status, 0) << output.Err;
        EXPECT_EQ(output.Err, "");
        EXPECT_EQ(output.Out.rfind("\x89PNG\r\n\x1a\n", 0), 0u);
        EXPECT_EQ(output.Out, Contents(dir / "scene.png"));
        EXPECT_FALSE(QImage::fromData(reinterpret_cast<const uchar*>(output.Out.data()),
                                      static_cast<int>(output.Out.size()), "PNG")
                         .isNull());
    }
    EXPECT_EQ(Listing(dir), std::vector<std::string>{"scene.png"});  // "-" named no file

    const TToolResult full = RunTraceWith({"--steps", "100", "--png", "-"}, [] {
        const int devFull = open("/dev/full", O_WRONLY);
        dup2(devFull, STDOUT_FILENO);
    });
    EXPECT_EQ(full.Status, 1);
    EXPECT_EQ(Lines(full.Err), 1) << full.Err;
    EXPECT_NE(full.Err.find("standard output: No space left on device"), std::string::npos) << full.Err;
}

// Binary bytes on a terminal would garble it: refused before the run, with one line.
TEST(TraceTerminalTest, PictureIsNotWrittenToATerminal)
{
    TPseudoTerminal terminal;
    ASSERT_TRUE(terminal.Ok());
    const int slave = terminal.ChildEnd();
    const TToolResult r = RunTraceWith({"--steps", "100", "--png", "-"}, [slave] { dup2(slave, STDOUT_FILENO); });
    EXPECT_EQ(r.Status, 2);
    EXPECT_EQ(Lines(r.Err), 1) << r.Err;
    EXPECT_NE(r.Err.find("--png -"), std::string::npos) << r.Err;
    EXPECT_EQ(terminal.ReadUntil([](const std::string&) { return false; }, 1s), "");
}

// On a terminal a long run shows how far it has come, one line rewritten in place; without a
// terminal nothing (the signal test above looks at that).
TEST(TraceTerminalTest, ALongRunShowsItsProgressOnATerminal)
{
    TPseudoTerminal terminal;
    ASSERT_TRUE(terminal.Ok());
    TRunningTrace trace({"--steps", "100000000"}, -1, terminal.ChildEnd());
    const std::regex line(R"(\rkeilfeld-trace: Schritt (\d+) von 100000000 \((\d+) %\))");
    const auto twoLines = [&line](const std::string& text) {
        return std::distance(std::sregex_iterator(text.begin(), text.end(), line), std::sregex_iterator()) >= 2;
    };
    const std::string shown = terminal.ReadUntil(twoLines, 60s);
    trace.Signal(SIGINT);
    EXPECT_EQ(trace.Wait(60s), -SIGINT);
    ASSERT_TRUE(twoLines(shown)) << ::testing::PrintToString(shown);
    // Nothing but progress lines, their steps growing.
    EXPECT_EQ(std::regex_replace(shown, line, ""), "");
    std::vector<long long> steps;
    for (auto m = std::sregex_iterator(shown.begin(), shown.end(), line); m != std::sregex_iterator(); ++m)
        steps.push_back(std::stoll((*m)[1]));
    EXPECT_TRUE(std::is_sorted(steps.begin(), steps.end()));
    EXPECT_LT(steps.front(), steps.back());
}

// --display-scale changes only the picture: without --png one line says it does nothing,
// and the run goes on as without it.
TEST(TraceTerminalTest, DisplayScaleWithoutPictureWarnsAndTheRunGoesOn)
{
    const TToolResult plain = RunTrace("--steps 2300");
    const TToolResult scaled = RunTrace("--steps 2300 --display-scale 2");
    ASSERT_EQ(scaled.Status, 0) << scaled.Err;
    EXPECT_EQ(scaled.Out, plain.Out);
    EXPECT_EQ(Lines(scaled.Err), 1) << scaled.Err;
    EXPECT_NE(scaled.Err.find("--display-scale"), std::string::npos) << scaled.Err;
    EXPECT_NE(scaled.Err.find("--png"), std::string::npos) << scaled.Err;

    const std::filesystem::path dir = ScratchDirectory("scale-warning");
    const TToolResult pictured = RunTrace("--steps 100 --display-scale 2 --png " + (dir / "scene.png").string());
    EXPECT_EQ(pictured.Status, 0);
    EXPECT_EQ(pictured.Err, "");
}

}  // namespace
