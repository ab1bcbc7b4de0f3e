#include "simulation/exact_constants.hpp"
#include "tests/simulation/simulation_fixture.hpp"

#include <algorithm>

namespace keilfeld::testing {
namespace {

using RunLoopTest = SimulationTest;

// Whole runs at constant settings: when wave front 1 leaves, when it is launched again,
// and the count the run settles at.
struct TSettledRun {
    int Voltage;
    std::int32_t Speed;
    std::int64_t FirstLeaves;
    std::int64_t FirstRecycled;
    int Settled;
};

TEST_F(RunLoopTest, FirstWaveFrontLeavesAndTheCountSettles)
{
    const TSettledRun runs[] = {
        {5000, 20, 179121, 180000, 80},
        {0, 40, 89803, 90000, 80},
        {8000, 40, 91771, 92250, 82},
    };
    for (const TSettledRun& r : runs) {
        SCOPED_TRACE(::testing::Message() << "voltage " << r.Voltage << " speed " << r.Speed);
        TRecordingHost host;
        host.Run.Speed = r.Speed;
        host.Run.Voltage = r.Voltage;
        const std::int64_t interval = 45000 / r.Speed;  // exact at both speeds used here
        host.Run.StopAfter = r.FirstRecycled + 3 * interval;
        std::int64_t leftIn = 0;
        host.OnStepEnded = [&](std::int64_t step) {
            if (!leftIn && host.Simulation.WaveFronts[1][0].Y < -417.0L)
                leftIn = step;
        };
        RunSimulation(host.Simulation, host.Run, {.Pacing = false});

        EXPECT_EQ(leftIn, r.FirstLeaves);
        ASSERT_FALSE(host.Recycles.empty());
        EXPECT_EQ(host.Recycles.front(), std::make_pair(r.FirstRecycled, 1));
        // From then on each tick recycles exactly one wave front and the count holds.
        ASSERT_EQ(host.Recycles.size(), 4u);
        for (std::size_t k = 1; k < host.Recycles.size(); ++k)
            EXPECT_EQ(host.Recycles[k].first, r.FirstRecycled + static_cast<std::int64_t>(k) * interval);
        EXPECT_EQ(host.ActiveChanges.back().second, r.Settled);
        EXPECT_LT(host.ActiveChanges.back().first, r.FirstRecycled);
        EXPECT_EQ(host.LastActive, r.Settled);
        EXPECT_FLOAT_EQ(static_cast<float>(host.Simulation.FieldStrength), static_cast<float>(-r.Voltage));
    }
}

TEST_F(RunLoopTest, DefaultsEmitOneWaveFrontPerInterval)
{
    TRecordingHost host;
    host.Run.StopAfter = 4600;
    RunSimulation(host.Simulation, host.Run, {.Pacing = false});
    const std::vector<std::pair<std::int64_t, int>> expected{{2250, 2}, {4500, 3}};
    EXPECT_EQ(host.ActiveChanges, expected);
    EXPECT_EQ(host.DrawStepsOf(1),
              (std::vector<std::int64_t>{1,    226,  451,  676,  901,  1126, 1351, 1576, 1801, 2026, 2251,
                                         2476, 2701, 2926, 3151, 3376, 3601, 3826, 4051, 4276, 4501}));
    // Wave front 2 joins after the end of step 2250 and is drawn in its first step.
    EXPECT_EQ(host.DrawStepsOf(2).front(), 2251);
    EXPECT_EQ(host.Refreshes, 1);
    EXPECT_EQ(host.Simulation.TimeStep, 20 * TimeStepUnit);
    EXPECT_EQ(host.Simulation.WaveFronts[1][0].Ticks, 4600);
    EXPECT_EQ(host.Simulation.WaveFronts[3][0].Ticks, 100);
    EXPECT_EQ(host.Simulation.WaveFronts[4][0].Ticks, 0);  // not yet active: still in its launch state
    EXPECT_EQ(host.Simulation.WaveFronts[4][0].Y, 300.0L);
}

TEST_F(RunLoopTest, PauseHoldsAfterThePassAndTheEndOfStepTest)
{
    TRecordingHost host;
    int holdPasses = 0;
    std::int64_t pausedInStep = 0;
    // "Pause" clicked while wave front 1 is drawn in step 2251, the step whose end-of-step
    // test is long past; wave front 2 of the same pass is still moved and drawn.
    host.OnDraw = [&](std::int64_t step, int index) {
        if (index == 1 && step == 2251) {
            host.Simulation.Paused = true;
            pausedInStep = step;
        }
    };
    host.OnMessages = [&] {
        if (host.Simulation.Paused && ++holdPasses == 50) {
            EXPECT_EQ(host.Simulation.WaveFronts[2][0].Ticks, 1);
            EXPECT_EQ(host.Simulation.WaveFronts[1][0].Ticks, 2251);
            host.Simulation.Paused = false;
            host.Simulation.Stopped = true;
        }
    };
    RunSimulation(host.Simulation, host.Run, {.Pacing = false});
    EXPECT_EQ(pausedInStep, 2251);
    EXPECT_EQ(holdPasses, 50);
    EXPECT_EQ(host.DrawStepsOf(2), (std::vector<std::int64_t>{2251}));
    EXPECT_EQ(host.Simulation.WaveFronts[1][0].Ticks, 2251);  // no step was taken during the hold
}

TEST_F(RunLoopTest, StopEndsTheRunAtTheEndOfTheStepEvenWhenPaused)
{
    TRecordingHost host;
    host.Run.Speed = 40;
    int passes = 0;  // at the ends of steps and in the hold
    host.OnMessages = [&] {
        if (++passes == 10)
            host.Simulation.Paused = true;
        if (passes == 15) {  // the quit path: clears the pause, sets the stop
            host.Simulation.Paused = false;
            host.Simulation.Stopped = true;
        }
    };
    RunSimulation(host.Simulation, host.Run, {.Pacing = false});
    EXPECT_EQ(host.Simulation.WaveFronts[1][0].Ticks, 10);
    EXPECT_FALSE(host.Simulation.RunExecuting);
}

TEST_F(RunLoopTest, SpeedChangeTakesEffectAtItsNextUse)
{
    TRecordingHost host;
    host.Run.StopAfter = 700;
    host.OnStepEnded = [&](std::int64_t step) {
        if (step == 300)
            host.Simulation.SpeedSetting = 40;  // wave front 1 has Ticks 300; next draw at a multiple of 112
    };
    RunSimulation(host.Simulation, host.Run, {.Pacing = false});
    EXPECT_EQ(host.DrawStepsOf(1), (std::vector<std::int64_t>{1, 226, 337, 449, 561, 673}));
    EXPECT_EQ(host.Simulation.TimeStep, 40 * TimeStepUnit);
}

TEST_F(RunLoopTest, ActiveCountStopsAtTheTableSize)
{
    TRecordingHost host;
    host.Run.Speed = 4500;  // emission every 10 steps, drawing every step
    host.Run.StopAfter = 1300;
    int maxActive = 0;
    host.OnStepEnded = [&](std::int64_t) {
        maxActive = std::max(maxActive, host.LastActive);
        for (int k = 1; k <= WaveFrontCount; ++k)
            host.Simulation.WaveFronts[k][0].Y = 300;  // nothing ever leaves
    };
    RunSimulation(host.Simulation, host.Run, {.Pacing = false});
    EXPECT_EQ(maxActive, 120);
    EXPECT_EQ(host.ActiveChanges.back(), std::make_pair(std::int64_t{1190}, 120));
    EXPECT_EQ(host.Simulation.WaveFronts[120][0].Ticks, 1300 - 1190);
}

TEST_F(RunLoopTest, RecyclingWaveFrontOneResetsTheEmissionClock)
{
    TRecordingHost host;
    host.Run.Speed = 40;
    host.Run.Voltage = 0;
    host.Run.StopAfter = 90000 + 2 * 1125 + 1;
    RunSimulation(host.Simulation, host.Run, {.Pacing = false});
    EXPECT_EQ(host.Recycles[0], std::make_pair(std::int64_t{90000}, 1));
    EXPECT_EQ(host.Recycles[1].first, 91125);
    EXPECT_EQ(host.Recycles[2].first, 92250);
    EXPECT_EQ(host.Simulation.WaveFronts[1][0].Ticks, 2251);
}

}  // namespace
}  // namespace keilfeld::testing
