// Whole runs drawn on the scene panel.

#include "scene_fixture.hpp"

#include <functional>

namespace keilfeld::testing {
namespace {

using SceneRunTest = SceneTest;

// With both boxes off nothing is drawn or erased but the marks, so every silver pixel of the
// paint box is a mark, and every mark set since the run's refresh is still there.
TEST_F(SceneRunTest, WithNoSideShownOnlyTheMarksRemain)
{
    THeadlessSceneRun scene;
    scene.LeftSide = scene.RightSide = false;
    scene.Run.StopAfter = 150000;
    TPixelSet marks;  // set since the run's refresh, inside the paint box
    scene.Run.Draw = [&marks, draw = scene.Run.Draw](int index) {
        draw(index);
        const TWaveFront& w = WaveFronts[index];
        const TPixel set[] = {{w[1].ScreenX, w[1].ScreenY},
                              {w[3].ScreenX, w[3].ScreenY},
                              {w[0].ScreenX, w[0].ScreenY + 3},
                              {w[2].ScreenX, w[2].ScreenY + 3}};
        for (const TPixel& m : set)
            if (TSceneSurface::PaintBoxRect.contains(m.first, m.second))
                marks.insert(m);
    };
    SpeedSetting = 20;
    RunSimulation(scene.Run, {.Pacing = false});
    EXPECT_GT(marks.size(), 2000u);
    EXPECT_EQ(PixelsOf(scene.Surface().Image(), TSceneSurface::PaintBoxRect, clSilver), marks);
}

// The scene after 2000 steps at the defaults, set up by prepare.
QImage PictureOfARun(const std::function<void(THeadlessSceneRun&)>& prepare)
{
    ResetSimulationState();
    THeadlessSceneRun scene;
    scene.Run.StopAfter = 2000;
    prepare(scene);
    SpeedSetting = 20;
    RunSimulation(scene.Run, {.Pacing = false});
    return scene.Surface().Image().copy();
}

// "rechte Seite" unchecked by a handler in the messages that begin wave front 1's drawing in
// step 1801 (its last in these steps): that very drawing leaves the right side out, just as
// when the box was unchecked before the step.
TEST_F(SceneRunTest, ABoxClickedInTheMessagesBeforeADrawingAppliesToIt)
{
    std::int64_t drawingStep = 0;  // of the drawing begun last
    const QImage inTheMessages = PictureOfARun([&drawingStep](THeadlessSceneRun& scene) {
        scene.Run.OnDrawingBegins = [&drawingStep](std::int64_t step, int) { drawingStep = step; };
        scene.Run.Messages = [&drawingStep, &scene] {
            if (drawingStep == 1801)
                scene.RightSide = false;
        };
    });
    const QImage beforeTheStep = PictureOfARun([](THeadlessSceneRun& scene) {
        scene.Run.OnStepEnded = [&scene](std::int64_t step, int) {
            if (step == 1800)
                scene.RightSide = false;
        };
    });
    const QImage never = PictureOfARun([](THeadlessSceneRun&) {});
    EXPECT_EQ(inTheMessages, beforeTheStep);
    EXPECT_NE(inTheMessages, never);
}

}  // namespace
}  // namespace keilfeld::testing
