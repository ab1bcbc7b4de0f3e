// Drawing allocates nothing: every operator new of the test program is counted.

#include "tests/scene/scene_fixture.hpp"

#include "tests/support/counting_allocations.hpp"

#include <climits>

namespace keilfeld::testing {
namespace {

using AllocationTest = SceneTest;

TEST_F(AllocationTest, CountingSeesAnAllocation)
{
    const long before = AllocationCount();
    int* escaped = new int(1);
    asm volatile("" : : "r"(escaped) : "memory");  // keeps the pair from being optimised away
    delete escaped;
    EXPECT_EQ(AllocationCount() - before, 1);
}

// Allocations during a headless run of 40000 steps on scene's surface, as it is set up.
long RunAllocations(THeadlessSceneRun& scene)
{
    scene.Session.StopAfter = 40000;
    scene.Session.SetSpeed(40);
    const long before = AllocationCount();
    RunSimulation(scene.Session.Simulation, scene.Session, {.Pacing = false});
    return AllocationCount() - before;
}

TEST_F(AllocationTest, RunWithItsDrawingsAllocatesNothing)
{
    THeadlessSceneRun scene;
    EXPECT_EQ(RunAllocations(scene), 0);
    ASSERT_GT(PixelsOf(scene.Surface().Image(), TSceneSurface::PaintBoxRect, clSilver).size(), 1000u);
}

// At a zoom the display copy follows every drawing and repaint; it allocates nothing either.
TEST_F(AllocationTest, RunDrawnIntoTheDisplayCopyAllocatesNothing)
{
    THeadlessSceneRun scene;
    scene.Surface().SetDisplayScale(1.5);
    EXPECT_EQ(RunAllocations(scene), 0);
    const QRect device = DeviceRect(scene.Surface().DisplayGrid(), TSceneSurface::PaintBoxRect);
    ASSERT_GT(PixelsOf(scene.Surface().DisplayImage(), device, clSilver).size(), 1500u);
    EXPECT_FALSE(scene.Surface().TakeDisplayDirty().isEmpty());
}

// Lines far outside the paint box, through it, single pixels and whole wave fronts, drawn on
// host's canvas; the number of allocations they made.
long CanvasOperationAllocations(TSceneHost& host)
{
    TCanvas& canvas = host.Surface.Canvas();
    TWaveFront front{};
    Place(front, {{{5, 150}, {1e12L, 200}, {-5, 150}, {-20, -1e12L}}});
    const long before = AllocationCount();
    for (int i = 0; i < 2000; ++i) {
        canvas.Pen.Color = i % 2 ? clSilver : clBlack;
        canvas.MoveTo(INT_MIN + i, i);
        canvas.LineTo(INT_MAX - i, 702 - i % 703);
        canvas.MoveTo(i % 600, -1000);
        canvas.LineTo(599 - i % 600, 2000);
        canvas.SetPixel(i % 700, i % 800, clSilver);
        DrawWaveFront(front, host);
    }
    return AllocationCount() - before;
}

TEST_F(AllocationTest, CanvasOperationsAllocateNothing)
{
    TSceneHost host;
    EXPECT_EQ(CanvasOperationAllocations(host), 0);
}

TEST_F(AllocationTest, CanvasOperationsAtADisplayScaleAllocateNothing)
{
    TSceneHost host;
    // Drawings made at 1x come over to the new scale as marks, which black lines wipe.
    CanvasOperationAllocations(host);
    host.Surface.SetDisplayScale(1.5);
    EXPECT_EQ(CanvasOperationAllocations(host), 0);
    const QRect device = DeviceRect(host.Surface.DisplayGrid(), TSceneSurface::PaintBoxRect);
    ASSERT_FALSE(PixelsOf(host.Surface.DisplayImage(), device, clSilver).empty());
}

}  // namespace
}  // namespace keilfeld::testing
