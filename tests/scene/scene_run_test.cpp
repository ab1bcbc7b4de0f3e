// Whole runs drawn on the scene panel.

#include "scene_fixture.hpp"

namespace keilfeld::testing {
namespace {

using SceneRunTest = SceneTest;

// With both boxes off nothing is drawn or erased but the marks, so every silver pixel of the
// paint box is a mark, and every mark set since the run's refresh is still there.
TEST_F(SceneRunTest, WithNoSideShownOnlyTheMarksRemain)
{
    TSceneRunHost host;
    host.Left = host.Right = false;
    host.RecordMarks = true;
    host.StopAfter = 150000;
    SpeedSetting = 20;
    RunSimulation(host, {.Pacing = false});
    EXPECT_GT(host.Marks.size(), 2000u);
    EXPECT_EQ(PixelsOf(host.Surface.Image(), TSceneSurface::PaintBoxRect, clSilver), host.Marks);
}

}  // namespace
}  // namespace keilfeld::testing
