/*
 * Holds LaunchWaveFront to its effect on the fixture's Simulation. One test compares the four
 * points with a table of velocities and expects position, screen position and ticks to be set
 * afresh. The others show what a launch leaves alone, namely acceleration and the neighbouring
 * wave fronts, and that its velocities depend on neither an earlier launch nor the speed and field
 * settings.
 */
#include "tests/simulation/simulation_fixture.hpp"

#include <cmath>

namespace keilfeld::testing {
namespace {

using LaunchTest = SimulationTest;

struct TExpectedLaunch {
    int Point;
    long double VX, VY;
};

TEST_F(LaunchTest, PutsAllFourPointsAtTheSourceWithTheTableVelocities)
{
    const TExpectedLaunch expected[] = {
        {0, 12.558103906L, -199.605345686L},
        {1, 93.093344755L, -199.639322081L},
        {2, -12.558103906L, -199.605345686L},
        {3, -93.093344755L, -199.639322081L},
    };
    // Stale values in two of the points, so that the zeros expected below show the launch clearing
    // them.
    Simulation.WaveFronts[7][2].ScreenX = 41;
    Simulation.WaveFronts[7][0].Ticks = 99;
    LaunchWaveFront(Simulation, 7);
    for (const TExpectedLaunch& e : expected) {
        const TWavePoint& p = Simulation.WaveFronts[7][e.Point];
        SCOPED_TRACE(e.Point);
        EXPECT_EQ(p.X, 0.0L);
        EXPECT_EQ(p.Y, 300.0L);
        // The table gives nine decimals, so the tolerance is half a unit of the last one.
        EXPECT_NEAR(static_cast<double>(p.VX), static_cast<double>(e.VX), 5e-10);
        EXPECT_NEAR(static_cast<double>(p.VY), static_cast<double>(e.VY), 5e-10);
        EXPECT_EQ(p.ScreenX, 0);
        EXPECT_EQ(p.ScreenY, 0);
        EXPECT_EQ(p.Ticks, 0);
    }
    EXPECT_EQ(Simulation.LaunchSpeed, 200.0L);
    // Point 0's velocity has length hypot(12.558, 199.605) = 200, equal to LaunchSpeed, while
    // point 1 leaves faster, at hypot(93.093, 199.639) = 220.278.
    EXPECT_NEAR(static_cast<double>(std::hypot(static_cast<long double>(Simulation.WaveFronts[7][1].VX),
                                               static_cast<long double>(Simulation.WaveFronts[7][1].VY))),
                220.277619741, 5e-10);
    // Both sides are exact mirror images.
    EXPECT_EQ(Simulation.WaveFronts[7][0].VX, -Simulation.WaveFronts[7][2].VX);
    EXPECT_EQ(Simulation.WaveFronts[7][1].VY, Simulation.WaveFronts[7][3].VY);
}

TEST_F(LaunchTest, KeepsAccelerationAndTouchesNoOtherWaveFront)
{
    // Each point gets its own pair, from (1.5, -2.5) to (4.5, -5.5), so values swapped between
    // points would fail too.
    for (int p = 0; p < 4; ++p) {
        Simulation.WaveFronts[5][p].AX = 1.5L + p;
        Simulation.WaveFronts[5][p].AY = -2.5L - p;
    }
    Simulation.WaveFronts[4][0].X = 17;
    Simulation.WaveFronts[6][3].Ticks = 3;
    LaunchWaveFront(Simulation, 5);
    for (int p = 0; p < 4; ++p) {
        EXPECT_EQ(Simulation.WaveFronts[5][p].AX, 1.5L + p);
        EXPECT_EQ(Simulation.WaveFronts[5][p].AY, -2.5L - p);
    }
    EXPECT_EQ(Simulation.WaveFronts[4][0].X, 17.0L);
    EXPECT_EQ(Simulation.WaveFronts[6][3].Ticks, 3);
    EXPECT_EQ(Simulation.WaveFronts[4][1].VX, 0.0L);
}

TEST_F(LaunchTest, IsTheSameTwiceAsOnceAndWhateverTheSettings)
{
    LaunchWaveFront(Simulation, 1);
    // A copy, because the second launch writes to the same entry.
    const TWaveFront once = Simulation.WaveFronts[1];
    Simulation.SpeedSetting = 40;
    Simulation.FieldStrength = -8000;
    LaunchWaveFront(Simulation, 1);
    LaunchWaveFront(Simulation, 120);
    for (int p = 0; p < 4; ++p) {
        EXPECT_EQ(Simulation.WaveFronts[1][p].VX, once[p].VX);
        EXPECT_EQ(Simulation.WaveFronts[1][p].VY, once[p].VY);
        EXPECT_EQ(Simulation.WaveFronts[120][p].VX, once[p].VX);
        EXPECT_EQ(Simulation.WaveFronts[120][p].VY, once[p].VY);
    }
}

}  // namespace
}  // namespace keilfeld::testing
