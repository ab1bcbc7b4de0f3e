#include "tests/simulation/simulation_fixture.hpp"

#include <algorithm>
#include <cstdint>

namespace keilfeld::testing {
namespace {

using RestartTest = SimulationTest;

// "Start" as the window's handler does it: preamble, then run or restart.
void ClickStart(THeadlessRun& host)
{
    host.Simulation.SpeedSetting = host.Speed;
    host.Simulation.Stopped = false;
    host.Simulation.Paused = false;
    StartOrRestartSimulation(host.Simulation, host, {.Pacing = false});
}

TEST_F(RestartTest, StartDuringADrawingAbandonsThePassAndBeginsAgain)
{
    TRecordingHost host;
    host.Run.StopAfter = 3000;
    bool clicked = false;
    std::int32_t secondTicksAtClick = -1;
    std::size_t drawsBeforeClick = 0;
    // The click arrives in the messages that begin wave front 1's drawing in step 2476, a
    // step in which wave front 2 is due to be drawn too. Neither is drawn any more, and wave
    // front 2 is not moved.
    host.OnDraw = [&](std::int64_t step, int index) {
        if (!clicked && index == 1 && step == 2476) {
            clicked = true;
            secondTicksAtClick = host.Simulation.WaveFronts[2][0].Ticks;
            drawsBeforeClick = host.Draws.size();
            ClickStart(host.Run);
            EXPECT_TRUE(host.Simulation.RestartRequested);
        }
        if (index == 2 && clicked) {
            EXPECT_EQ(host.Refreshes, 2) << "wave front 2 drawn in the abandoned pass";
        }
    };
    ClickStart(host.Run);
    ASSERT_TRUE(clicked);
    EXPECT_EQ(secondTicksAtClick, 225);
    EXPECT_EQ(host.Refreshes, 2);
    // Wave front 1's drawing in step 2476 was left out: the drawing before the click was the
    // one before it, and the next the new run's first.
    ASSERT_GT(host.Draws.size(), drawsBeforeClick);
    ASSERT_GT(drawsBeforeClick, 0u);
    EXPECT_EQ(host.Draws[drawsBeforeClick - 1], std::make_pair(std::int64_t{2251}, 2));
    EXPECT_EQ(host.Draws[drawsBeforeClick], std::make_pair(std::int64_t{1}, 1));
    // The restarted run counts its own steps: 3000 of them, one emission tick at 2250.
    EXPECT_EQ(host.Simulation.WaveFronts[1][0].Ticks, 3000);
    EXPECT_EQ(host.Simulation.WaveFronts[2][0].Ticks, 3000 - 2250);
    EXPECT_EQ(host.Simulation.WaveFronts[3][0].Ticks, 0);
    EXPECT_FALSE(host.Simulation.RunExecuting);
    EXPECT_FALSE(host.Simulation.RestartRequested);
}

TEST_F(RestartTest, StartWhilePausedRestartsAtTheSameStackDepth)
{
    TRecordingHost host;
    const int restarts = 10000;
    int clicks = 0;
    std::uintptr_t shallowest = UINTPTR_MAX, deepest = 0;
    host.Run.Voltage = 3000;
    host.OnMessages = [&] {
        const char here = 0;
        const auto depth = reinterpret_cast<std::uintptr_t>(&here);
        shallowest = std::min(shallowest, depth);
        deepest = std::max(deepest, depth);
        if (clicks < restarts) {
            ++clicks;
            ClickStart(host.Run);
            if (clicks % 3 == 0)
                host.Simulation.Paused = true;  // some restarts come while the run holds
        } else {
            host.Run.StopAfter = 5;  // the last restarted run ends after its fifth step
        }
    };
    ClickStart(host.Run);
    EXPECT_EQ(clicks, restarts);
    EXPECT_EQ(host.Refreshes, restarts + 1);
    EXPECT_EQ(deepest - shallowest, 0u) << "every restart ran at the first run's stack depth";
    EXPECT_EQ(host.Simulation.FieldStrength, -3000.0L);
    EXPECT_EQ(host.Simulation.WaveFronts[1][0].Ticks, 5);
    EXPECT_FALSE(host.Simulation.RunExecuting);
}

}  // namespace
}  // namespace keilfeld::testing
