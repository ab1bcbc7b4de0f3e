// Every step starts with clean upper vector halves, whatever the drawing and the handlers
// before it left: the pace of the run must not depend on them.

#include "simulation/vector_state.hpp"
#include "tests/simulation/simulation_fixture.hpp"
#include "tests/support/vector_state_probe.hpp"

#include <vector>

namespace keilfeld::testing {
namespace {

using VectorStateTest = SimulationTest;

TEST_F(VectorStateTest, EachStepStartsCleanAfterDirtyHandlers)
{
    if (!CanAskUpperHalvesInUse())
        GTEST_SKIP() << "this processor does not report the state of the upper vector halves";
    EXPECT_TRUE(UpperVectorHalvesExist());
    // The probe itself: dirtied is seen as dirty, cleaned as clean.
    DirtyUpperHalves();
    if (!UpperHalvesInUse())
        GTEST_SKIP() << "the processor does not report dirtied upper halves as in use";
    CleanUpperVectorHalves();
    EXPECT_FALSE(UpperHalvesInUse());

    TRecordingHost host;
    host.Run.StopAfter = 2000;
    // Every step's end leaves them dirty, as a label drawn by Qt does; the drawings at the
    // start of the following steps look at them.
    std::vector<std::int64_t> dirtyAtDrawing;
    int drawings = 0;
    host.OnStepEnded = [](std::int64_t) { DirtyUpperHalves(); };
    host.OnDraw = [&](std::int64_t step, int) {
        ++drawings;
        if (UpperHalvesInUse())
            dirtyAtDrawing.push_back(step);
    };
    RunSimulation(host.Simulation, host.Run, {.Pacing = true});
    EXPECT_GE(drawings, 8);
    EXPECT_EQ(dirtyAtDrawing, std::vector<std::int64_t>{});
}

}  // namespace
}  // namespace keilfeld::testing
