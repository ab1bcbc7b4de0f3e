// Every way a user ends the program, each in a process of its own: the exit status is 0,
// a run in progress first completes its step, and "Ende" ends at once.

#include "tests/app/quit_scenarios.hpp"
#include "tests/support/child_process.hpp"
#include "tests/support/xvfb_server.hpp"

#include <QImage>

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

namespace {

// Set in main before any test runs, as RunSelf starts this same binary again. It is absolute so
// that it holds from any working directory.
std::string selfPath;

// One comparison with 0 covers both kinds of bad ending: an exit code of 1 stays 1, and a
// segmentation fault on Linux becomes -11.
struct TProcessResult {
    int Status = -1;  // exit code, or -signal
    std::string Out;
};

using TEnvironment = std::vector<std::pair<std::string, std::string>>;

TProcessResult RunSelf(const std::string& scenario, const TEnvironment& environment, const std::string& screenshot = "")
{
    // main reads these by position, so the scenario has to come before the screenshot prefix.
    std::vector<std::string> arguments{selfPath, "--scenario", scenario};
    if (!screenshot.empty())
        arguments.insert(arguments.end(), {"--screenshot", screenshot});
    const keilfeld::testing::TChildResult child =
        keilfeld::testing::RunChild(arguments, environment, ::testing::TempDir(), std::chrono::seconds(120));
    return {child.Exited ? child.ExitCode : -child.Signal, child.Out};
}

struct TQuitCase {
    const char* Scenario;
    bool EndsThroughTheMainLoop;  // closing does; "Ende" ends the process inside its click
};

// The names steer the child: RunQuitScenario looks for "ende" at the front and for "running" or
// "paused" anywhere in them, so renaming one changes what it does.
constexpr TQuitCase quitCases[] = {
    {"close-idle", true}, {"close-running", true}, {"close-paused", true},
    {"ende-idle", false}, {"ende-running", false}, {"ende-paused", false},
};

TEST(QuitPathsTest, EveryQuitPathEndsWithStatusZero)
{
    for (const TQuitCase& c : quitCases) {
        SCOPED_TRACE(c.Scenario);
        // The offscreen platform needs no X server; the tests below start a real one.
        const TProcessResult r = RunSelf(c.Scenario, {{"QT_QPA_PLATFORM", "offscreen"}});
        EXPECT_EQ(r.Status, 0) << r.Out;
        // Status 0 alone would also come from a program that ended before the script reached its
        // quitting step.
        EXPECT_NE(r.Out.find(std::string("reached ") + c.Scenario), std::string::npos) << r.Out;
        if (c.EndsThroughTheMainLoop)
            EXPECT_NE(r.Out.find("main loop ended\n"), std::string::npos) << r.Out;
        else
            EXPECT_EQ(r.Out.find("main loop ended"), std::string::npos) << r.Out;
    }
}

// A real X server: the window as it appears on a screen, closed while a run goes on.
using keilfeld::testing::XvfbServer;

TEST(QuitPathsTest, RealWindowShowsTheSceneAndClosesWhileRunning)
{
    // Declared first so that the server is still there for as long as the child runs.
    XvfbServer server;
    ASSERT_FALSE(server.Display().empty()) << "Xvfb did not start";
    // The process id keeps test runs going on side by side from overwriting each other's pictures.
    const std::string prefix = ::testing::TempDir() + "keilfeld-window-" + std::to_string(getpid());
    // A picture left from an earlier run must not pass for a new one if the child takes none.
    std::remove((prefix + "-start.png").c_str());
    std::remove((prefix + "-scene.png").c_str());
    const TProcessResult r =
        RunSelf("close-running", {{"QT_QPA_PLATFORM", "xcb"}, {"DISPLAY", server.Display()}}, prefix);
    EXPECT_EQ(r.Status, 0) << r.Out;
    // The line break belongs to the check: a main loop that ended while a run was still executing
    // prints " inside a run" before it, and the search fails.
    EXPECT_NE(r.Out.find("main loop ended\n"), std::string::npos) << r.Out;

    // The scene's fixed elements at their pixels, the scene panel starting 8 px in.
    const QImage window(QString::fromStdString(prefix + "-scene.png"));
    ASSERT_FALSE(window.isNull()) << "no screenshot";
    struct TPixel {
        const char* What;
        int X, Y;
        QRgb Colour;
    };
    // Window coordinates at zoom 1.0, which the scenario sets; another zoom would move them all.
    // The wire disc at 294 in the scene panel is read at 8 + 294 = 302.
    const TPixel pixels[] = {
        {"wire disc", 8 + 294, 200, qRgb(255, 0, 0)},      {"wire sign", 8 + 300, 196, qRgb(255, 0, 0)},
        {"wire outline", 8 + 292, 200, qRgb(0, 0, 0)},     {"left plate", 8 + 60, 220, qRgb(58, 105, 133)},
        {"right plate", 8 + 540, 220, qRgb(58, 105, 133)}, {"observation screen", 8 + 300, 706, qRgb(255, 255, 255)},
        {"source mark", 8 + 297, 5, qRgb(255, 255, 255)},  {"scene background", 8 + 100, 400, qRgb(0, 0, 0)},
        {"control panel", 608 + 10, 20, qRgb(45, 0, 45)},  {"window colour", 870, 100, qRgb(93, 93, 93)},
    };
    // The mask drops the alpha byte: qRgb(255, 0, 0) is 0xFFFF0000 and is compared as 0xFF0000.
    for (const TPixel& p : pixels)
        EXPECT_EQ(window.pixel(p.X, p.Y) & 0xFFFFFF, p.Colour & 0xFFFFFF) << p.What;
}

// Reads the picture taken before the script clicks Button6, while the info panel still covers the
// scene.
TEST(QuitPathsTest, RealWindowStartsWithTheInfoPanelOnTop)
{
    XvfbServer server;
    ASSERT_FALSE(server.Display().empty()) << "Xvfb did not start";
    const std::string prefix = ::testing::TempDir() + "keilfeld-start-" + std::to_string(getpid());
    std::remove((prefix + "-start.png").c_str());
    const TProcessResult r = RunSelf("close-idle", {{"QT_QPA_PLATFORM", "xcb"}, {"DISPLAY", server.Display()}}, prefix);
    EXPECT_EQ(r.Status, 0) << r.Out;
    const QImage window(QString::fromStdString(prefix + "-start.png"));
    ASSERT_FALSE(window.isNull()) << "no screenshot";
    // The info panel at (8, 0), its picture at (23, 23) inside it.
    auto at = [&](int x, int y) { return window.pixel(8 + x, y) & 0xFFFFFF; };
    EXPECT_EQ(at(10, 10), 0x3C003Cu) << "info panel";
    EXPECT_EQ(at(23 + 5, 23 + 5), 0xBFBFBFu) << "picture ground";
    EXPECT_EQ(at(23 + 429, 23 + 420), 0x5B5B00u) << "optical overlap";
    EXPECT_EQ(at(420, 711), 0x3C003Cu) << "info panel reaching below the others";
    EXPECT_EQ(window.pixel(860, 100) & 0xFFFFFF, 0x5D5D5Du) << "window colour";
    // "Zur Simulation" is a light button face in its rectangle; the credit has white text.
    EXPECT_NE(at(344 + 76, 662 + 3), 0x3C003Cu) << "button";
    // Glyph shapes depend on the fonts installed, so no single pixel is checked. Of the 16 x 145 =
    // 2320 pixels in the area, more than 20 must be pure white.
    int creditWhite = 0;
    for (int y = 680; y < 696; ++y)
        for (int x = 672; x < 817; ++x)
            creditWhite += at(x, y) == 0xFFFFFFu;
    EXPECT_GT(creditWhite, 20) << "credit caption";
}

}  // namespace

// The binary plays two parts: with --scenario first it is the child that runs the program,
// otherwise it runs the tests that start such children.
int main(int argc, char** argv)
{
    selfPath = std::filesystem::absolute(argv[0]).string();
    if (argc >= 3 && std::string(argv[1]) == "--scenario") {
        const std::string screenshot = argc >= 5 && std::string(argv[3]) == "--screenshot" ? argv[4] : "";
        // Only the program's name is passed on, so the application does not see the scenario's
        // arguments.
        int qtArgc = 1;
        return keilfeld::testing::RunQuitScenario(qtArgc, argv, argv[2], screenshot);
    }
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
