// A refresh of the fringes allocates nothing: the window computes them during the run.

#include "simulation/fringes.hpp"
#include "simulation/headless_run.hpp"
#include "simulation/run_loop.hpp"
#include "tests/support/counting_allocations.hpp"
#include "tests/support/fresh_simulation_test.hpp"

#include <gtest/gtest.h>

namespace keilfeld::testing {
namespace {

class FringeAllocationTest : public FreshSimulationTest {};

TEST_F(FringeAllocationTest, RefreshingTheProfileDuringARunAllocatesNothing)
{
    THeadlessRun run;
    run.Voltage = 8000;
    run.Speed = 40;
    run.StopAfter = 170000;
    TFringeProfile profile;
    long allocations = 0;
    int refreshes = 0;
    // Refreshed at the end of every 64th step, as the window does at its cadence, while the
    // fronts reach the screen and cross it.
    run.OnStepEnded = [&](std::int64_t step, int active) {
        if (step % 64 != 0)
            return;
        const long before = AllocationCount();
        profile.Compute(run.Simulation.WaveFronts, active, true, true, EmissionInterval(run.Speed));
        allocations += AllocationCount() - before;
        ++refreshes;
    };
    RunSimulation(run.Simulation, run, TRunOptions{.Pacing = false});
    EXPECT_GT(refreshes, 2000);
    EXPECT_GE(profile.MaximumCount(), 5);  // the refreshes did the full work at the end
    EXPECT_EQ(allocations, 0);
}

}  // namespace
}  // namespace keilfeld::testing
