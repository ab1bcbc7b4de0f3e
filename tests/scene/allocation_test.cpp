// Drawing allocates nothing: every operator new of the test program is counted.

#include "scene_fixture.hpp"

#include <climits>
#include <cstdlib>
#include <new>

namespace {
// Counts for the whole program; only differences across a stretch of code are looked at.
std::size_t allocations = 0;
}  // namespace

void* operator new(std::size_t size)
{
    ++allocations;
    if (void* p = std::malloc(size ? size : 1))
        return p;
    throw std::bad_alloc();
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }

namespace keilfeld::testing {
namespace {

using AllocationTest = SceneTest;

TEST_F(AllocationTest, CountingSeesAnAllocation)
{
    const std::size_t before = allocations;
    delete new int(1);
    EXPECT_EQ(allocations - before, 1u);
}

TEST_F(AllocationTest, RunWithItsDrawingsAllocatesNothing)
{
    TSceneRunHost host;
    host.StopAfter = 40000;
    SpeedSetting = 40;
    const std::size_t before = allocations;
    RunSimulation(host, {.Pacing = false});
    EXPECT_EQ(allocations - before, 0u);
    ASSERT_GT(PixelsOf(host.Surface.Image(), TSceneSurface::PaintBoxRect, clSilver).size(), 1000u);
}

TEST_F(AllocationTest, CanvasOperationsAllocateNothing)
{
    TSceneRunHost host;
    TCanvas& canvas = host.Surface.Canvas();
    Place(1, {{{5, 150}, {1e12L, 200}, {-5, 150}, {-20, -1e12L}}});
    const std::size_t before = allocations;
    for (int i = 0; i < 2000; ++i) {
        canvas.Pen.Color = i % 2 ? clSilver : clBlack;
        canvas.MoveTo(INT_MIN + i, i);
        canvas.LineTo(INT_MAX - i, 702 - i % 703);
        canvas.MoveTo(i % 600, -1000);
        canvas.LineTo(599 - i % 600, 2000);
        canvas.SetPixel(i % 700, i % 800, clSilver);
        DrawWaveFront(1, host);
    }
    EXPECT_EQ(allocations - before, 0u);
}

}  // namespace
}  // namespace keilfeld::testing
