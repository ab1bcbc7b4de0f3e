// keilfeld started as a user starts it: --help and --version with no display at all, the
// line and status when no display can be opened, and the window as the desktop sees it.

#include "tests/support/child_process.hpp"
#include "tests/support/xvfb_server.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <fcntl.h>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>
#include <sys/stat.h>
#include <sys/wait.h>
#include <thread>
#include <utility>
#include <vector>

namespace {
using keilfeld::testing::RunChild;
using keilfeld::testing::TChildResult;
using keilfeld::testing::XvfbServer;
using TEnvironment = std::vector<std::pair<std::string, std::string>>;

long Lines(const std::string& text) { return std::count(text.begin(), text.end(), '\n'); }

// No display of any kind unless the test gives one.
void ForgetDisplays()
{
    for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM", "XDG_SESSION_TYPE"})
        unsetenv(name);
}

TChildResult RunKeilfeld(const std::vector<std::string>& args, const TEnvironment& environment = {})
{
    std::vector<std::string> arguments{KEILFELD_PROGRAM};
    arguments.insert(arguments.end(), args.begin(), args.end());
    // The child's environment is cleared of displays first, then gets the test's own; an
    // empty value removes the variable.
    return RunChild(arguments, {}, ::testing::TempDir(), std::chrono::seconds(60), [&environment] {
        ForgetDisplays();
        for (const auto& [name, value] : environment)
            value.empty() ? unsetenv(name.c_str()) : setenv(name.c_str(), value.c_str(), 1);
    });
}

TEST(StartUpTest, HelpAndVersionAnswerWithoutADisplay)
{
    const TChildResult help = RunKeilfeld({"--help"});
    EXPECT_TRUE(help.Exited && help.ExitCode == 0) << help.Err;
    EXPECT_EQ(help.Out.rfind("Usage: keilfeld", 0), 0u) << help.Out;
    EXPECT_NE(help.Out.find("--zoom"), std::string::npos);
    EXPECT_EQ(help.Err, "");

    const TChildResult version = RunKeilfeld({"--version"});
    EXPECT_TRUE(version.Exited && version.ExitCode == 0) << version.Err;
    EXPECT_TRUE(std::regex_match(version.Out, std::regex("keilfeld [0-9]+\\.[0-9]+.*\n"))) << version.Out;

    const TChildResult badZoom = RunKeilfeld({"--zoom", "9"});
    EXPECT_TRUE(badZoom.Exited && badZoom.ExitCode == 2);
    EXPECT_EQ(Lines(badZoom.Err), 1) << badZoom.Err;
    EXPECT_EQ(badZoom.Out, "");

    // Asking for help gets it, whatever else the line holds.
    const TChildResult helpAfterBadZoom = RunKeilfeld({"--zoom", "9", "--help"});
    EXPECT_TRUE(helpAfterBadZoom.Exited && helpAfterBadZoom.ExitCode == 0) << helpAfterBadZoom.Err;
    EXPECT_EQ(helpAfterBadZoom.Out, help.Out);
    EXPECT_EQ(helpAfterBadZoom.Err, "");
}

// A display number with no X server behind it.
std::string UnusedDisplay()
{
    struct stat info {};
    for (int number = 350;; ++number)
        if (stat(("/tmp/.X11-unix/X" + std::to_string(number)).c_str(), &info) != 0)
            return ":" + std::to_string(number);
}

TEST(StartUpTest, NoDisplayEndsWithOneLineAndStatusOne)
{
    const std::string unused = UnusedDisplay();
    struct TCase {
        const char* What;
        TEnvironment Environment;
        std::string Named;  // in the line
    };
    const TCase cases[] = {
        {"no display set", {}, "DISPLAY and WAYLAND_DISPLAY not set"},
        {"an X display without a server", {{"DISPLAY", unused}}, "DISPLAY '" + unused + "'"},
        {"Wayland chosen, no compositor",
         {{"QT_QPA_PLATFORM", "wayland"},
          {"WAYLAND_DISPLAY", "keilfeld-no-compositor"},
          {"XDG_RUNTIME_DIR", ::testing::TempDir()}},
         "WAYLAND_DISPLAY 'keilfeld-no-compositor'"},
        // The Wayland library then complains on stderr by itself, beside Qt.
        {"Wayland chosen, no runtime folder",
         {{"QT_QPA_PLATFORM", "wayland"}, {"XDG_RUNTIME_DIR", ""}},
         "WAYLAND_DISPLAY not set"},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.What);
        const TChildResult r = RunKeilfeld({}, c.Environment);
        EXPECT_TRUE(r.Exited) << "signal " << r.Signal;
        EXPECT_FALSE(r.CoreDumped);
        EXPECT_EQ(r.ExitCode, 1);
        EXPECT_EQ(r.Out, "");
        EXPECT_EQ(Lines(r.Err), 1) << r.Err;
        EXPECT_EQ(r.Err.rfind("keilfeld: cannot open a display (", 0), 0u) << r.Err;
        EXPECT_NE(r.Err.find(c.Named), std::string::npos) << r.Err;
    }
}

// An option that neither the program nor Qt takes gets one line on standard error, and the
// window still opens; Qt's own options and the program's own get none.
TEST(StartUpTest, UnknownOptionsAreNamedInOneLineAndTheWindowStillOpens)
{
    struct TCase {
        std::vector<std::string> Args;
        std::string Named;  // in the one line; empty: no line at all
        std::string Begins = "keilfeld: unknown option";
    };
    const TCase cases[] = {
        {{"--fulscreen"}, "'--fulscreen'"},
        {{"--zom=2", "--fullscreen"}, "'--zom=2'"},
        // A zoom that fits the offscreen platform's 800 x 600 screen: no line about it either.
        {{"-style", "fusion", "-reverse", "--zoom=75%", "--fullscreen"}, ""},
        // A setting's bad value: named in German, the rest applied, the window opens.
        {{"--voltage", "8x", "--speed=40", "--sides", "links", "--fringes", "--steps", "50"},
         "Spannung als 0,0 bis 8,0",
         "keilfeld: --voltage=8x: "},
        {{"--voltage=8,0", "--steps=50", "--sides", "rechts"}, ""},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(::testing::PrintToString(c.Args));
        std::vector<std::string> arguments{KEILFELD_PROGRAM};
        arguments.insert(arguments.end(), c.Args.begin(), c.Args.end());
        // Still running when its time is up: the window opened and waits for the user.
        const TChildResult r = RunChild(arguments, {}, ::testing::TempDir(), std::chrono::seconds(4), [] {
            ForgetDisplays();
            setenv("QT_QPA_PLATFORM", "offscreen", 1);
        });
        EXPECT_TRUE(r.TimedOut) << "ended with status " << r.ExitCode << ": " << r.Err;
        EXPECT_EQ(r.Out, "");
        if (c.Named.empty()) {
            EXPECT_EQ(r.Err, "");
            continue;
        }
        EXPECT_EQ(Lines(r.Err), 1) << r.Err;
        EXPECT_EQ(r.Err.rfind(c.Begins, 0), 0u) << r.Err;
        EXPECT_NE(r.Err.find(c.Named), std::string::npos) << r.Err;
    }
}

// On a projector's 1920 x 1080 screen a zoom too large for it is named in one line, and the
// window opens at the zoom that fits.
TEST(StartUpTest, ZoomLargerThanTheScreenIsNamedInOneLineAndTheWindowOpens)
{
    const TChildResult r =
        RunChild({KEILFELD_PROGRAM, "--zoom", "4"}, {}, ::testing::TempDir(), std::chrono::seconds(4), [] {
            ForgetDisplays();
            setenv("QT_QPA_PLATFORM", "offscreen:configfile=" KEILFELD_PROJECTOR_SCREEN, 1);
        });
    EXPECT_TRUE(r.TimedOut) << "ended with status " << r.ExitCode << ": " << r.Err;
    EXPECT_EQ(r.Err, "keilfeld: --zoom 400 %: größer als der Bildschirm erlaubt, 146 % verwendet\n");
}

// The program running on a private X server until the object ends.
class TRunningKeilfeld {
public:
    TRunningKeilfeld(const std::string& display, const std::vector<std::string>& args, const TEnvironment& environment)
        : errors_(::testing::TempDir() + "keilfeld-start-up-" + std::to_string(getpid()) + ".err")
    {
        pid_ = fork();
        if (pid_ == 0) {
            ForgetDisplays();
            setenv("DISPLAY", display.c_str(), 1);
            for (const auto& [name, value] : environment)
                setenv(name.c_str(), value.c_str(), 1);
            const int null = open("/dev/null", O_WRONLY);
            dup2(null, STDOUT_FILENO);
            dup2(open(errors_.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644), STDERR_FILENO);
            std::vector<char*> argv{const_cast<char*>(KEILFELD_PROGRAM)};
            for (const std::string& arg : args)
                argv.push_back(const_cast<char*>(arg.c_str()));
            argv.push_back(nullptr);
            execv(argv[0], argv.data());
            _exit(127);
        }
    }
    ~TRunningKeilfeld()
    {
        if (pid_ > 0) {
            kill(pid_, SIGTERM);
            waitpid(pid_, nullptr, 0);
        }
    }
    TRunningKeilfeld(const TRunningKeilfeld&) = delete;
    TRunningKeilfeld& operator=(const TRunningKeilfeld&) = delete;

    // Whether it still runs, and what it wrote on stderr: for the message when no window came.
    std::string State() const
    {
        int status = 0;
        const bool ended = waitpid(pid_, &status, WNOHANG) == pid_;
        if (ended)
            pid_ = -1;
        std::ifstream file(errors_);
        std::stringstream errors;
        errors << file.rdbuf();
        return (ended ? "the program ended (status " + std::to_string(status) + ")" : std::string("the program runs")) +
               "; its stderr: " + errors.str();
    }

private:
    mutable pid_t pid_ = -1;
    std::string errors_;
};

std::string XTool(const std::string& display, const std::vector<std::string>& arguments)
{
    return RunChild(arguments, {{"DISPLAY", display}}, ::testing::TempDir(), std::chrono::seconds(30)).Out;
}

// The program's top-level window: on a bare X server the only window with a WM_CLASS. Its id
// once it is shown, or empty.
std::string WaitForWindow(const std::string& display)
{
    const std::regex classed(R"(\s*(0x[0-9a-f]+) .*\(".*" ".*"\).*)");
    // A sanitized build on a busy machine can take long to show its first window.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(180);
    while (std::chrono::steady_clock::now() < deadline) {
        std::istringstream tree(XTool(display, {"/usr/bin/xwininfo", "-root", "-tree"}));
        std::smatch m;
        for (std::string line; std::getline(tree, line);)
            if (std::regex_match(line, m, classed) &&
                XTool(display, {"/usr/bin/xwininfo", "-id", m[1]}).find("Map State: IsViewable") != std::string::npos)
                return m[1];
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    return {};
}

// What the launcher says the running window's class is.
std::string LauncherWindowClass()
{
    std::ifstream desktop(KEILFELD_DESKTOP_FILE);
    for (std::string line; std::getline(desktop, line);)
        if (line.rfind("StartupWMClass=", 0) == 0)
            return line.substr(line.find('=') + 1);
    return {};
}

TEST(StartUpTest, WindowCarriesTheLaunchersClassAndTheProgramsIcon)
{
    XvfbServer server;
    ASSERT_FALSE(server.Display().empty()) << "Xvfb did not start";
    const std::string launcherClass = LauncherWindowClass();
    ASSERT_FALSE(launcherClass.empty()) << "no StartupWMClass in " << KEILFELD_DESKTOP_FILE;
    struct TCase {
        const char* What;
        std::vector<std::string> Args;
        TEnvironment Environment;
        const char* State;  // in _NET_WM_STATE
    };
    const TCase cases[] = {
        {"plain start", {}, {}, "_NET_WM_STATE_MAXIMIZED_VERT"},
        {"--fullscreen", {"--fullscreen"}, {}, "_NET_WM_STATE_FULLSCREEN"},
        // Qt's own way on from an unreachable Wayland session to the X display.
        {"Wayland session unreachable",
         {},
         {{"XDG_SESSION_TYPE", "wayland"}, {"WAYLAND_DISPLAY", "keilfeld-no-compositor"}},
         "_NET_WM_STATE_MAXIMIZED_VERT"},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.What);
        TRunningKeilfeld program(server.Display(), c.Args, c.Environment);
        const std::string window = WaitForWindow(server.Display());
        ASSERT_FALSE(window.empty()) << "no window appeared; " << program.State();
        const std::string properties =
            XTool(server.Display(), {"/usr/bin/xprop", "-id", window, "WM_CLASS", "_NET_WM_STATE"});
        EXPECT_NE(properties.find("WM_CLASS(STRING) = \"" + launcherClass + "\", \"" + launcherClass + "\""),
                  std::string::npos)
            << properties;
        EXPECT_NE(properties.find(c.State), std::string::npos) << properties;
        const std::string icon = XTool(server.Display(), {"/usr/bin/xprop", "-id", window, "_NET_WM_ICON"});
        EXPECT_NE(icon.find("Icon (32 x 32)"), std::string::npos) << icon.substr(0, 200);
    }
}

}  // namespace
