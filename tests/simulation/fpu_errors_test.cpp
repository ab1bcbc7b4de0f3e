#include "tests/simulation/simulation_fixture.hpp"

#include <cfloat>
#include <cmath>
#include <limits>

namespace keilfeld::testing {
namespace {

using FpuErrorTest = SimulationTest;

TEST_F(FpuErrorTest, RoundingGoesToTheEvenNeighbourOnHalves)
{
    const std::pair<long double, std::int64_t> table[] = {
        {0.5L, 0},     {1.5L, 2},     {2.5L, 2},       {-0.5L, 0}, {-1.5L, -2},  {-2.5L, -2},
        {112.5L, 112}, {187.5L, 188}, {2812.5L, 2812}, {3.5L, 4},  {2.4999L, 2},
    };
    for (const auto& [value, rounded] : table)
        EXPECT_EQ(RoundToInt64(value), rounded) << static_cast<double>(value);
}

TEST_F(FpuErrorTest, ConversionOutOfRangeIsAnInvalidOperation)
{
    for (long double bad :
         {std::numeric_limits<long double>::quiet_NaN(), 1e19L, -1e30L, std::numeric_limits<long double>::infinity()}) {
        try {
            RoundToInt64(bad);
            ADD_FAILURE() << "no error for " << static_cast<double>(bad);
        } catch (const EFloatingPointError& e) {
            EXPECT_EQ(e.Kind(), TFaultKind::FloatInvalidOperation);
        }
    }
    // The flags are clear again after the error, so the next conversion succeeds.
    EXPECT_EQ(RoundToInt64(7.0L), 7);
}

// A fault planted in the table surfaces as an error of the point update that meets it.
struct TFaultCase {
    const char* Name;
    Extended X, Y, VX;
    TFaultKind Kind;
};

TEST_F(FpuErrorTest, PointUpdateFaultsLeaveTheRunAsErrors)
{
    const TFaultCase cases[] = {
        {"point on the wire: 0/0", 0.0L, 100.0L, 0.0L, TFaultKind::FloatInvalidOperation},
        {"distance squared underflows to 0", 1e-2500L, 100.0L, 0.0L, TFaultKind::FloatDivisionByZero},
        {"position beyond the format", std::numeric_limits<Extended>::max(), 0.0L, std::numeric_limits<Extended>::max(),
         TFaultKind::FloatOverflow},
    };
    for (const TFaultCase& c : cases) {
        SCOPED_TRACE(c.Name);
        TRecordingHost host;
        host.OnMessages = [] {};
        // Plant the fault after the run's launch, before its second step.
        host.OnStepEnded = [&](std::int64_t step) {
            if (step == 1) {
                host.Simulation.WaveFronts[1][2].X = c.X;
                host.Simulation.WaveFronts[1][2].Y = c.Y;
                host.Simulation.WaveFronts[1][2].VX = c.VX;
                host.Simulation.Paused = false;
            }
        };
        try {
            RunSimulation(host.Simulation, host.Run, {.Pacing = false});
            ADD_FAILURE() << "the run ended without an error";
        } catch (const EFloatingPointError& e) {
            EXPECT_EQ(e.Kind(), c.Kind);
        }
        EXPECT_FALSE(host.Simulation.RunExecuting);
        EXPECT_FALSE(host.Simulation.Stopped);
        // The table keeps the state it had when the fault arose: point 2 moved no further.
        EXPECT_EQ(host.Simulation.WaveFronts[1][0].Ticks, 1);
        EXPECT_EQ(RoundToInt64(1.0L), 1);
    }
}

}  // namespace
}  // namespace keilfeld::testing
