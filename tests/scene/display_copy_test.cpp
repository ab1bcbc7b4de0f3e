// The scene on screen at a display scale other than 1: the model's picture drawn finer.

#include "line_widths.hpp"
#include "scene_fixture.hpp"

#include <algorithm>
#include <map>

namespace keilfeld::testing {
namespace {

using DisplayCopyTest = SceneTest;

constexpr QRect Box = TSceneSurface::PaintBoxRect;

// Pixels that the run has changed: those that differ from a fresh surface's.
struct TChanged {
    const QImage& Picture;
    const QImage& Fresh;
    bool operator()(int x, int y) const { return Picture.pixel(x, y) != Fresh.pixel(x, y); }
};

struct TComparison {
    int StrayDisplayPixels = 0;    // changed on screen, with no changed model pixel within a cell
    int UnshownModelPixels = 0;    // silver in the model, with no silver screen pixel in its cell
    int ModelSilver = 0;
};

TComparison Compare(const TSceneSurface& surface, const TSceneSurface& fresh)
{
    const TDeviceGrid& grid = surface.DisplayGrid();
    const TChanged model{surface.Image(), fresh.Image()};
    const TChanged shown{surface.DisplayImage(), fresh.DisplayImage()};
    TComparison result;
    const QRect device = grid.DeviceRect(Box);
    for (int y = device.top(); y <= device.bottom(); ++y)
        for (int x = device.left(); x <= device.right(); ++x) {
            if (!shown(x, y))
                continue;
            const QRect cells = grid.ModelRect(QRect(x, y, 1, 1)).adjusted(-1, -1, 1, 1) & Box;
            bool near = false;
            for (int j = cells.top(); j <= cells.bottom() && !near; ++j)
                for (int i = cells.left(); i <= cells.right() && !near; ++i)
                    near = model(i, j);
            result.StrayDisplayPixels += !near;
        }
    const QRgb silver = ToRgb32(clSilver);
    for (int y = Box.top(); y <= Box.bottom(); ++y)
        for (int x = Box.left(); x <= Box.right(); ++x) {
            if (surface.Image().pixel(x, y) != silver || !model(x, y))
                continue;
            ++result.ModelSilver;
            const QRect cell = grid.DeviceRect(QRect(x, y, 1, 1));
            bool shownThere = false;
            for (int j = cell.top(); j <= cell.bottom() && !shownThere; ++j)
                for (int i = cell.left(); i <= cell.right() && !shownThere; ++i)
                    shownThere = surface.DisplayImage().pixel(i, j) == silver;
            result.UnshownModelPixels += !shownThere;
        }
    return result;
}

void RunTo(THeadlessSceneRun& scene, std::int64_t steps)
{
    scene.Run.StopAfter = steps;
    SpeedSetting = 20;
    RunSimulation(scene.Run, {.Pacing = false});
}

struct TScaleCase {
    double Scale;
    double LineWidthShare;     // at least this share of silver screen pixels lie on lines of the one width
    int UnshownPerThousand;    // model pixels missing from their cell; the line is wider than a cell at 1.5
};

// After the same steps, the screen shows the model's pixels in their cells, with lines of
// one width, and nothing where the model has nothing.
TEST_F(DisplayCopyTest, ScreenShowsTheModelDrawnFiner)
{
    const TScaleCase cases[] = {{1.5, 0.85, 1}, {2.0, 0.9, 0}, {3.0, 0.9, 0}};
    for (const TScaleCase& c : cases) {
        SCOPED_TRACE(c.Scale);
        ResetSimulationState();
        THeadlessSceneRun scene;
        scene.Surface().SetDisplayScale(c.Scale);
        RunTo(scene, 40000);
        TSceneSurface fresh;
        fresh.SetDisplayScale(c.Scale);
        const TComparison compared = Compare(scene.Surface(), fresh);
        EXPECT_GT(compared.ModelSilver, 1000);
        EXPECT_EQ(compared.StrayDisplayPixels, 0);
        EXPECT_LE(compared.UnshownModelPixels * 1000, compared.ModelSilver * c.UnshownPerThousand);

        const int width = fresh.DisplayGrid().LineWidth();
        EXPECT_GE(ShareOfWidth(LineWidths(scene.Surface().DisplayImage(), fresh.DisplayGrid().DeviceRect(Box)), width),
                  c.LineWidthShare)
            << "line width " << width;
    }
}

// The screen's copy is rebuilt from the model when the scale changes mid-run; later erasures
// wipe what was brought over, so no ghost of an erased line stays behind.
TEST_F(DisplayCopyTest, ScaleChangesDuringARunLeaveNoGhosts)
{
    const std::map<std::int64_t, double> scaleAfterStep{{10000, 2.0}, {20000, 1.5}, {30000, 1.0}, {35000, 2.0}};
    THeadlessSceneRun scene;
    scene.Run.OnStepEnded = [&](std::int64_t step, int) {
        if (const auto change = scaleAfterStep.find(step); change != scaleAfterStep.end())
            scene.Surface().SetDisplayScale(change->second);
    };
    RunTo(scene, 45000);
    TSceneSurface fresh;
    fresh.SetDisplayScale(2.0);
    const TComparison compared = Compare(scene.Surface(), fresh);
    EXPECT_GT(compared.ModelSilver, 1000);
    EXPECT_EQ(compared.StrayDisplayPixels, 0);
    EXPECT_EQ(compared.UnshownModelPixels, 0);
}

}  // namespace
}  // namespace keilfeld::testing
