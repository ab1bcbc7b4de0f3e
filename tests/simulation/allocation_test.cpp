// The run loop allocates nothing while it steps: counted with a replaced global allocation
// function over a few thousand steps.

#include "simulation_fixture.hpp"

#include "counting_allocations.hpp"

namespace keilfeld::testing {
namespace {

class TCountingHost : public TRunHost {
public:
    void DrawWaveFront(int) override {}
    int VoltagePosition() override { return 5000; }
    void RefreshPaintBox() override {}
    void ProcessMessages() override {}
    void StepEnded(std::int64_t step, int) override
    {
        if (step == 100)
            atStep100 = AllocationCount();
        if (step == 5000) {
            atStep5000 = AllocationCount();
            Stopped = true;
        }
    }
    long atStep100 = -1, atStep5000 = -1;
};

using AllocationTest = SimulationTest;

TEST_F(AllocationTest, SteppingAllocatesNothing)
{
    SpeedSetting = 40;  // two emissions within the counted steps
    TCountingHost host;
    RunSimulation(host);
    ASSERT_GE(host.atStep100, 0);
    EXPECT_EQ(host.atStep5000 - host.atStep100, 0);
}

}  // namespace
}  // namespace keilfeld::testing
