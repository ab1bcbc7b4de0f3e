// The run loop allocates nothing while it steps: counted with a replaced global allocation
// function over a few thousand steps.

#include "tests/simulation/simulation_fixture.hpp"

#include "tests/support/counting_allocations.hpp"

namespace keilfeld::testing {
namespace {

using AllocationTest = SimulationTest;

TEST_F(AllocationTest, SteppingAllocatesNothing)
{
    long atStep100 = -1, atStep5000 = -1;
    THeadlessRun run;
    run.Speed = 40;  // two emissions within the counted steps
    run.StopAfter = 5000;
    run.OnStepEnded = [&](std::int64_t step, int) {
        if (step == 100)
            atStep100 = AllocationCount();
        if (step == 5000)
            atStep5000 = AllocationCount();
    };
    RunSimulation(run.Simulation, run);
    ASSERT_GE(atStep100, 0);
    EXPECT_EQ(atStep5000 - atStep100, 0);
}

}  // namespace
}  // namespace keilfeld::testing
