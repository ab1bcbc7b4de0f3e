// Whole runs drawn on the scene panel.

#include "tests/scene/scene_fixture.hpp"

#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace keilfeld::testing {
namespace {

using SceneRunTest = SceneTest;

// With both boxes off nothing is drawn or erased but the marks, so every silver pixel of the
// paint box is a mark, and every mark set since the run's refresh is still there.
TEST_F(SceneRunTest, WithNoSideShownOnlyTheMarksRemain)
{
    THeadlessSceneRun scene;
    scene.Session.LeftSide = scene.Session.RightSide = false;
    scene.Session.StopAfter = 150000;
    TPixelSet marks;  // set since the run's refresh, inside the paint box
    scene.Session.OnWaveFrontDrawn = [&marks, &scene](int index) {
        const TWaveFront& w = scene.Session.Simulation.WaveFronts[index];
        const TPixel set[] = {{w[1].ScreenX, w[1].ScreenY},
                              {w[3].ScreenX, w[3].ScreenY},
                              {w[0].ScreenX, w[0].ScreenY + 3},
                              {w[2].ScreenX, w[2].ScreenY + 3}};
        for (const TPixel& m : set)
            if (TSceneSurface::PaintBoxRect.contains(m.first, m.second))
                marks.insert(m);
    };
    RunSimulation(scene.Session.Simulation, scene.Session, {.Pacing = false});
    EXPECT_GT(marks.size(), 2000u);
    EXPECT_EQ(PixelsOf(scene.Surface().Image(), TSceneSurface::PaintBoxRect, clSilver), marks);
}

// The scene after 2000 steps at the defaults, set up by prepare.
QImage PictureOfARun(const std::function<void(THeadlessSceneRun&)>& prepare)
{
    THeadlessSceneRun scene;
    scene.Session.StopAfter = 2000;
    prepare(scene);
    RunSimulation(scene.Session.Simulation, scene.Session, {.Pacing = false});
    return scene.Surface().Image().copy();
}

// "rechte Seite" unchecked by a handler in the messages that begin wave front 1's drawing in
// step 1801 (its last in these steps): that very drawing leaves the right side out, just as
// when the box was unchecked before the step.
TEST_F(SceneRunTest, ABoxClickedInTheMessagesBeforeADrawingAppliesToIt)
{
    std::int64_t drawingStep = 0;  // of the drawing begun last
    const QImage inTheMessages = PictureOfARun([&drawingStep](THeadlessSceneRun& scene) {
        scene.Session.OnDrawingBegins = [&drawingStep](std::int64_t step, int) { drawingStep = step; };
        scene.Session.Messages = [&drawingStep, &scene] {
            if (drawingStep == 1801)
                scene.Session.RightSide = false;
        };
    });
    const QImage beforeTheStep = PictureOfARun([](THeadlessSceneRun& scene) {
        scene.Session.OnStepEnded = [&scene](std::int64_t step, int) {
            if (step == 1800)
                scene.Session.RightSide = false;
        };
    });
    const QImage never = PictureOfARun([](THeadlessSceneRun&) {});
    EXPECT_EQ(inTheMessages, beforeTheStep);
    EXPECT_NE(inTheMessages, never);
}

// Every value of every wave front, bit for bit, as text.
std::string TableText(const TWaveFrontTable& fronts)
{
    std::string text;
    for (int k = 1; k <= WaveFrontCount; ++k)
        for (const TWavePoint& p : fronts[k].Points) {
            for (Extended v : {p.AX, p.AY, p.VX, p.VY, p.X, p.Y}) {
                char hex[32];
                FormatHexadecimal(v, hex);
                text += hex;
                text += ' ';
            }
            text += std::to_string(p.ScreenX) + ' ' + std::to_string(p.ScreenY) + ' ' + std::to_string(p.Ticks) + '\n';
        }
    return text;
}

// A run's settings, and what it leaves: its table, its recyclings and its picture.
struct TRunSettings {
    int Voltage;
    int Speed;
    bool LeftSide;
};
struct TRunResult {
    std::string Table;
    std::vector<std::pair<std::int64_t, int>> Recycles;
    QImage Picture;
};

void Prepare(THeadlessSceneRun& scene, const TRunSettings& settings, TRunResult& result)
{
    scene.Session.SetVoltage(settings.Voltage);
    scene.Session.SetSpeed(settings.Speed);
    scene.Session.LeftSide = settings.LeftSide;
    scene.Session.OnRecycled = [&result](std::int64_t step, int index) { result.Recycles.emplace_back(step, index); };
}

void Finish(THeadlessSceneRun& scene, TRunResult& result)
{
    result.Table = TableText(scene.Session.Simulation.WaveFronts);
    result.Picture = scene.Surface().Image().copy();
}

// Two runs live in one process, each holding its own simulation: at different voltages,
// speeds and halves, stepped alternately, each ends exactly as the same run alone.
TEST_F(SceneRunTest, TwoRunsSteppedAlternatelyEachEndAsTheSameRunAlone)
{
    constexpr std::int64_t Steps = 120000;  // both beyond their first recycling
    const TRunSettings settings[2] = {{8000, 40, true}, {2500, 35, false}};

    TRunResult alone[2];
    for (int r = 0; r < 2; ++r) {
        THeadlessSceneRun scene;
        Prepare(scene, settings[r], alone[r]);
        scene.Session.StopAfter = Steps;
        RunSimulation(scene.Session.Simulation, scene.Session, {.Pacing = false});
        Finish(scene, alone[r]);
    }

    TRunResult together[2];
    THeadlessSceneRun first, second;
    Prepare(first, settings[0], together[0]);
    Prepare(second, settings[1], together[1]);
    TSimulationRun firstRun(first.Session.Simulation, first.Session, {.Pacing = false});
    TSimulationRun secondRun(second.Session.Simulation, second.Session, {.Pacing = false});
    firstRun.Begin();
    secondRun.Begin();
    for (std::int64_t step = 1; step <= Steps; ++step) {
        ASSERT_TRUE(firstRun.Step());
        ASSERT_TRUE(secondRun.Step());
    }
    Finish(first, together[0]);
    Finish(second, together[1]);

    for (int r = 0; r < 2; ++r) {
        SCOPED_TRACE(::testing::Message() << "voltage " << settings[r].Voltage << " speed " << settings[r].Speed);
        ASSERT_FALSE(alone[r].Recycles.empty());
        EXPECT_EQ(together[r].Recycles, alone[r].Recycles);
        EXPECT_EQ(together[r].Table, alone[r].Table);
        EXPECT_EQ(together[r].Picture, alone[r].Picture);
    }
    // The two runs are different runs: had they shared anything, neither would match.
    EXPECT_NE(alone[0].Table, alone[1].Table);
    EXPECT_NE(alone[0].Picture, alone[1].Picture);
}

}  // namespace
}  // namespace keilfeld::testing
