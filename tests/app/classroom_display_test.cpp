// The whole program on real screens with a window manager, each in a process of its own: at
// fit zoom on a projector's 1920 x 1080 and a small 1280 x 720, and on a desktop scaled by
// 1.5. The scene fills the screen, nothing is cut off, the screen shows the display copy's
// pixels one to one, and every wave-front line has the one width.

#include "app/application.hpp"
#include "tests/support/child_process.hpp"
#include "tests/support/line_widths.hpp"
#include "tests/support/xvfb_server.hpp"
#include "ui/form.hpp"
#include "ui/panel.hpp"
#include "ui/scene_panel.hpp"
#include "ui/scroll_bar.hpp"

#include <QApplication>
#include <QCheckBox>
#include <QLineEdit>
#include <QPixmap>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QTimer>

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <map>
#include <sstream>
#include <string>
#include <vector>

namespace {

using namespace keilfeld;

std::string selfPath;
constexpr std::int64_t StepsBeforeLooking = 30000;

// What the child saw, as "name value" lines.
void Report(TForm1& form)
{
    QScreen* screen = form.screen();
    const QRect onScreen = screen->geometry();
    int offScreen = 0;
    const QWidget* shown[] = {form.Panel1,     form.Panel2,     form.Button1, form.Button3,   form.Button5,  form.Ende,
                              form.ScrollBar1, form.ScrollBar2, form.Edit1,   form.CheckBox1, form.CheckBox2};
    for (const QWidget* widget : shown)
        offScreen += !onScreen.contains(QRect(widget->mapToGlobal(QPoint(0, 0)), widget->size()));

    // What reaches the screen now, against the display copy.
    form.Panel1->repaint();
    const qreal ratio = form.devicePixelRatioF();
    // The window's own pixels as the X server holds them: its place on the screen does not matter.
    const QImage shot = screen->grabWindow(form.winId()).toImage().convertToFormat(QImage::Format_RGB32);
    const TSceneSurface& surface = form.Panel1->Surface();
    const QImage& display = surface.DisplayImage();
    // Where the panel lands in device pixels, within a pixel of rounding its logical place.
    const QRect paintBox = DeviceRect(surface.DisplayGrid(), TSceneSurface::PaintBoxRect);
    const auto differencesAt = [&](QPoint origin) {
        int count = 0;
        for (int y = paintBox.top(); y <= paintBox.bottom(); ++y)
            for (int x = paintBox.left(); x <= paintBox.right(); ++x)
                count += (shot.pixel(origin.x() + x, origin.y() + y) & 0xFFFFFF) != (display.pixel(x, y) & 0xFFFFFF);
        return count;
    };
    const QPoint logical = form.Panel1->mapTo(&form, QPoint(0, 0)) * ratio;
    QPoint origin = logical;
    int differences = differencesAt(origin);
    for (int dy = -1; dy <= 1; ++dy)
        for (int dx = -1; dx <= 1; ++dx)
            if (const int d = differencesAt(logical + QPoint(dx, dy)); d < differences) {
                differences = d;
                origin = logical + QPoint(dx, dy);
            }
    const std::map<int, int> widths = keilfeld::testing::LineWidths(shot, paintBox.translated(origin));

    std::printf("scene-height-share %.3f\n", double(form.Panel1->height()) / onScreen.height());
    std::printf("off-screen-controls %d\n", offScreen);
    std::printf("screen-differences %d\n", differences);
    std::printf("line-width %d\n", surface.DisplayGrid().DrawingWidth());
    std::printf("line-width-share %.3f\n",
                keilfeld::testing::ShareOfWidth(widths, surface.DisplayGrid().DrawingWidth()));
    std::printf("zoom %.3f\n", form.WindowZoom.Factor());
    std::fflush(stdout);
}

// Starts the run once the window manager has maximised the window and it has kept its
// place for half a second (a loaded machine may take its time).
void StartWhenSettled(TForm1& form, QRect last = {}, int quietPolls = 0, int polls = 0)
{
    // Maximised as the window manager sees it: as wide as the screen, and still.
    const bool settled = form.isMaximized() && form.geometry() == last &&
                         form.width() > 0.9 * form.screen()->availableGeometry().width();
    quietPolls = settled ? quietPolls + 1 : 0;
    if (quietPolls < 5 && polls < 300) {
        const QRect now = form.geometry();
        QTimer::singleShot(100, &form,
                           [&form, now, quietPolls, polls] { StartWhenSettled(form, now, quietPolls, polls + 1); });
        return;
    }
    form.Button6->click();
    form.RunHost.OnStepEnded = [&form](std::int64_t step, int) {
        if (step != StepsBeforeLooking)
            return;
        Report(form);
        form.close();
    };
    form.Button1->click();
}

int RunScenario(int argc, char** argv, const std::string& zoom)
{
    return RunApplication(argc, argv, [zoom](TForm1& form) {
        if (zoom == "fit")
            form.WindowZoom.Set({true});
        else if (zoom == "100%")
            form.WindowZoom.Set({false, 1.0, false});
        QTimer::singleShot(100, &form, [&form] { StartWhenSettled(form); });
    });
}

struct TDisplayCase {
    const char* Screen;
    const char* Zoom;
    const char* ScaleFactor;  // the desktop's, or none
    double MinSceneHeightShare;
};

std::map<std::string, double> RunOnScreen(const TDisplayCase& c)
{
    keilfeld::testing::XvfbServer server(c.Screen);
    EXPECT_FALSE(server.Display().empty()) << "Xvfb did not start";
    EXPECT_TRUE(server.StartWindowManager()) << "openbox did not start";
    std::vector<std::pair<std::string, std::string>> environment{{"QT_QPA_PLATFORM", "xcb"},
                                                                 {"DISPLAY", server.Display()}};
    if (c.ScaleFactor)
        environment.emplace_back("QT_SCALE_FACTOR", c.ScaleFactor);
    const keilfeld::testing::TChildResult child = keilfeld::testing::RunChild(
        {selfPath, "--scenario", c.Zoom}, environment, ::testing::TempDir(), std::chrono::seconds(120));
    EXPECT_TRUE(child.Exited && child.ExitCode == 0) << child.Out << child.Err;
    std::map<std::string, double> seen;
    std::istringstream lines(child.Out);
    std::string name;
    double value;
    while (lines >> name >> value)
        seen[name] = value;
    return seen;
}

TEST(ClassroomDisplayTest, SceneFillsTheScreenCrisplyWithNothingCutOff)
{
    const TDisplayCase cases[] = {
        {"1920x1080x24", "fit", nullptr, 0.85},
        {"1920x1080x24", "default", nullptr, 0.85},  // the maximised window filled, not 100 % in a corner
        {"1280x720x24", "fit", nullptr, 0.85},
        {"1920x1080x24", "default", "1.5", 0.0},  // the program's own start: fit
        {"2880x1800x24", "100%", "1.5", 0.0},     // 100 % at 1.5: lines 2 device pixels wide
    };
    for (const TDisplayCase& c : cases) {
        SCOPED_TRACE(std::string(c.Screen) + " zoom " + c.Zoom + " scale " + (c.ScaleFactor ? c.ScaleFactor : "1"));
        std::map<std::string, double> seen = RunOnScreen(c);
        ASSERT_EQ(seen.count("screen-differences"), 1u) << "no report";
        EXPECT_GE(seen["scene-height-share"], c.MinSceneHeightShare);
        EXPECT_EQ(seen["off-screen-controls"], 0);
        EXPECT_EQ(seen["screen-differences"], 0);
        EXPECT_GE(seen["line-width-share"], 0.85) << "line width " << seen["line-width"];
        std::printf("%s zoom %s scale %s: zoom %.3f, scene %.0f%% of the screen's height, lines %.0f px (%.0f%%)\n",
                    c.Screen, c.Zoom, c.ScaleFactor ? c.ScaleFactor : "1", seen["zoom"],
                    100 * seen["scene-height-share"], seen["line-width"], 100 * seen["line-width-share"]);
    }
}

}  // namespace

int main(int argc, char** argv)
{
    selfPath = std::filesystem::absolute(argv[0]).string();
    if (argc >= 3 && std::string(argv[1]) == "--scenario") {
        int qtArgc = 1;
        return RunScenario(qtArgc, argv, argv[2]);
    }
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
