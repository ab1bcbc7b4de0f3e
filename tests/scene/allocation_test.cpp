// Drawing allocates nothing: every operator new of the test program is counted.

#include "scene_fixture.hpp"

#include "counting_allocations.hpp"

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

TEST_F(AllocationTest, RunWithItsDrawingsAllocatesNothing)
{
    TSceneRunHost host;
    host.StopAfter = 40000;
    SpeedSetting = 40;
    const long before = AllocationCount();
    RunSimulation(host, {.Pacing = false});
    EXPECT_EQ(AllocationCount() - before, 0);
    ASSERT_GT(PixelsOf(host.Surface.Image(), TSceneSurface::PaintBoxRect, clSilver).size(), 1000u);
}

TEST_F(AllocationTest, CanvasOperationsAllocateNothing)
{
    TSceneRunHost host;
    TCanvas& canvas = host.Surface.Canvas();
    Place(1, {{{5, 150}, {1e12L, 200}, {-5, 150}, {-20, -1e12L}}});
    const long before = AllocationCount();
    for (int i = 0; i < 2000; ++i) {
        canvas.Pen.Color = i % 2 ? clSilver : clBlack;
        canvas.MoveTo(INT_MIN + i, i);
        canvas.LineTo(INT_MAX - i, 702 - i % 703);
        canvas.MoveTo(i % 600, -1000);
        canvas.LineTo(599 - i % 600, 2000);
        canvas.SetPixel(i % 700, i % 800, clSilver);
        DrawWaveFront(1, host);
    }
    EXPECT_EQ(AllocationCount() - before, 0);
}

}  // namespace
}  // namespace keilfeld::testing
