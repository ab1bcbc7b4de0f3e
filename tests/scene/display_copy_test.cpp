// The scene on screen at a display scale other than 1: the model's picture drawn finer.

#include "tests/scene/scene_fixture.hpp"
#include "tests/support/line_widths.hpp"

#include <algorithm>
#include <map>
#include <vector>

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
    int StrayDisplayPixels = 0;  // changed on screen, with no changed model pixel within a cell
    int UnshownModelPixels = 0;  // silver in the model, with no silver screen pixel in its cell
    int ModelSilver = 0;
};

TComparison Compare(const TSceneSurface& surface, const TSceneSurface& fresh)
{
    const TDeviceGrid& grid = surface.DisplayGrid();
    const TChanged model{surface.Image(), fresh.Image()};
    const TChanged shown{surface.DisplayImage(), fresh.DisplayImage()};
    TComparison result;
    const QRect device = DeviceRect(grid, Box);
    for (int y = device.top(); y <= device.bottom(); ++y)
        for (int x = device.left(); x <= device.right(); ++x) {
            if (!shown(x, y))
                continue;
            const QRect cells = ModelRect(grid, QRect(x, y, 1, 1)).adjusted(-1, -1, 1, 1) & Box;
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
            const QRect cell = DeviceRect(grid, QRect(x, y, 1, 1));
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
    scene.Session.StopAfter = steps;
    RunSimulation(scene.Session.Simulation, scene.Session, {.Pacing = false});
}

struct TScaleCase {
    double Scale;
    int Width;              // of every drawn line and mark, in device pixels
    double LineWidthShare;  // at least this share of silver screen pixels lie on lines of that width
    // Model pixels missing from their cell: where cells differ in size, an erasing line
    // crosses cells that its drawing did not light alone.
    int UnshownPerThousand;
};

// After the same steps, the screen shows the model's pixels in their cells, with lines of
// one width, and nothing where the model has nothing. From a scale of 1.4 up no line is a
// single device pixel wide: that is too faint on a projector.
TEST_F(DisplayCopyTest, ScreenShowsTheModelDrawnFiner)
{
    const TScaleCase cases[] = {
        {1.25, 1, 0.85, 40}, {1.4, 2, 0.85, 1}, {1.5, 2, 0.85, 1}, {2.0, 2, 0.9, 0}, {3.0, 3, 0.9, 0}};
    for (const TScaleCase& c : cases) {
        SCOPED_TRACE(c.Scale);
        THeadlessSceneRun scene;
        scene.Surface().SetDisplayScale(c.Scale);
        RunTo(scene, 40000);
        TSceneSurface fresh;
        fresh.SetDisplayScale(c.Scale);
        const TComparison compared = Compare(scene.Surface(), fresh);
        EXPECT_GT(compared.ModelSilver, 1000);
        EXPECT_EQ(compared.StrayDisplayPixels, 0);
        EXPECT_LE(compared.UnshownModelPixels * 1000, compared.ModelSilver * c.UnshownPerThousand);

        // The screen shows the copy's own pixels, not a copy of them.
        ASSERT_NE(scene.Surface().DisplayCopy(), nullptr);
        EXPECT_EQ(reinterpret_cast<const std::uint32_t*>(scene.Surface().DisplayImage().constBits()),
                  scene.Surface().DisplayCopy()->Image().Data());

        EXPECT_EQ(fresh.DisplayGrid().DrawingWidth(), c.Width);
        const std::map<int, int> widths =
            LineWidths(scene.Surface().DisplayImage(), DeviceRect(fresh.DisplayGrid(), Box));
        EXPECT_GE(ShareOfWidth(widths, c.Width), c.LineWidthShare) << "line width " << c.Width;
        // Single pixels are left only where an erasure crossed a stroke, as in the model.
        if (c.Width > 1) {
            EXPECT_LE(ShareOfWidth(widths, 1), 0.05);
        }
    }
}

// Erasing a line draws it again in black, and at every scale that takes away exactly the
// device pixels its drawing lit: lines and marks drawn and then erased in any order leave the
// screen as the erasing lines alone would.
TEST_F(DisplayCopyTest, ErasingTakesAwayExactlyWhatDrawingAdded)
{
    struct TLine {
        int FromX, FromY, ToX, ToY;
    };
    std::vector<TLine> lines;
    unsigned seed = 12345;
    const auto next = [&seed](int range) {
        seed = seed * 1103515245u + 12345u;
        return static_cast<int>((seed >> 8) % static_cast<unsigned>(range));
    };
    for (int i = 0; i < 400; ++i) {
        const int x = next(Box.width()), y = next(Box.height());
        // Short wave-front segments and long traces, some reaching beyond the paint box.
        const int reach = i % 4 == 0 ? 700 : 12;
        lines.push_back({x, y, x + next(2 * reach + 1) - reach, y + next(2 * reach + 1) - reach});
    }
    const auto draw = [](TSceneSurface& surface, const TLine& line, TColor color) {
        surface.Canvas().Pen.Color = color;
        surface.Canvas().MoveTo(line.FromX, line.FromY);
        surface.Canvas().LineTo(line.ToX, line.ToY);
    };
    for (const double scale : {1.25, 1.4, 1.5, 2.0, 3.0}) {
        SCOPED_TRACE(scale);
        TSceneSurface drawnAndErased, erasedOnly;
        drawnAndErased.SetDisplayScale(scale);
        erasedOnly.SetDisplayScale(scale);
        for (std::size_t i = 0; i < lines.size(); ++i) {
            draw(drawnAndErased, lines[i], i % 2 ? clSilver : clWhite);
            drawnAndErased.Canvas().SetPixel(lines[i].FromX % Box.width(), lines[i].FromY % Box.height(), clRed);
        }
        // Erased in the reverse order, then in the order drawn: both leave nothing.
        for (std::size_t i = lines.size(); i-- > 0;) {
            const TLine& line = lines[i];
            draw(i % 2 ? drawnAndErased : erasedOnly, line, clBlack);
            drawnAndErased.Canvas().SetPixel(line.FromX % Box.width(), line.FromY % Box.height(), clBlack);
            erasedOnly.Canvas().SetPixel(line.FromX % Box.width(), line.FromY % Box.height(), clBlack);
        }
        for (std::size_t i = 0; i < lines.size(); ++i)
            if (i % 2 == 0)
                draw(drawnAndErased, lines[i], clBlack);
        for (std::size_t i = 0; i < lines.size(); ++i)
            if (i % 2)
                draw(erasedOnly, lines[i], clBlack);
        EXPECT_EQ(drawnAndErased.Image(), erasedOnly.Image());
        EXPECT_EQ(drawnAndErased.DisplayImage(), erasedOnly.DisplayImage());
    }
}

// A repaint wipes the drawings in its area, on the screen as in the model: a stroke wider than
// its pixels' cells leaves nothing beside the area, and the drawings beside it stay in their
// cells.
TEST_F(DisplayCopyTest, RepaintLeavesNoStrokeBesideItsArea)
{
    struct TCase {
        QPoint From, To;  // the line, in the paint box
        QRect Area;       // what is repainted
    };
    const TCase cases[] = {
        {{20, 100}, {300, 100}, {0, 100, 600, 1}},     // along a one-row area
        {{20, 100}, {300, 107}, {0, 97, 600, 8}},      // a shallow slope within the area
        {{250, 20}, {251, 400}, {250, 0, 2, 703}},     // along a two-column area
        {{100, 150}, {160, 210}, {100, 150, 61, 61}},  // a diagonal across a square
        {{136, 180}, {300, 186}, {136, 178, 40, 40}},  // into a plate's sign, and out of it
    };
    for (const double scale : {1.25, 1.4, 1.5, 2.0, 3.0}) {
        for (const TCase& c : cases) {
            SCOPED_TRACE(::testing::Message() << "scale " << scale << ", area " << c.Area.x() << "," << c.Area.y());
            TSceneSurface surface, fresh;
            surface.SetDisplayScale(scale);
            fresh.SetDisplayScale(scale);
            surface.Canvas().Pen.Color = clSilver;
            surface.Canvas().MoveTo(c.From.x(), c.From.y());
            surface.Canvas().LineTo(c.To.x(), c.To.y());
            const int unshownBefore = Compare(surface, fresh).UnshownModelPixels;
            surface.Repaint(c.Area);
            const TComparison compared = Compare(surface, fresh);
            EXPECT_EQ(compared.StrayDisplayPixels, 0);
            EXPECT_LE(compared.UnshownModelPixels, unshownBefore);
            // Where the whole line lay in the area, nothing of it is left anywhere.
            if (c.Area.contains(c.From) && c.Area.contains(c.To)) {
                EXPECT_EQ(surface.DisplayImage(), fresh.DisplayImage());
            }
        }
    }
}

// The screen's copy is rebuilt from the model when the scale changes mid-run; later erasures
// wipe what was brought over, so no ghost of an erased line stays behind.
TEST_F(DisplayCopyTest, ScaleChangesDuringARunLeaveNoGhosts)
{
    const std::map<std::int64_t, double> scaleAfterStep{{10000, 2.0}, {20000, 1.4}, {25000, 1.25},
                                                        {30000, 1.0}, {35000, 1.4}, {40000, 2.0}};
    THeadlessSceneRun scene;
    scene.Session.OnStepEnded = [&](std::int64_t step, int) {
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
