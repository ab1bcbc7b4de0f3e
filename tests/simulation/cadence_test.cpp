/*
 * Checks the intervals between draws and between emissions at several speeds, and the pacing delay
 * for several wave front counts, against tables of worked-out values.
 */
#include "tests/simulation/simulation_fixture.hpp"

namespace keilfeld::testing {
namespace {

using CadenceTest = SimulationTest;

struct TCadence {
    std::int32_t Speed;
    long double TimeStep;
    std::int64_t Draw;
    std::int64_t Emission;
};

TEST_F(CadenceTest, IntervalsRoundHalvesToEven)
{
    // The intervals are 4500 / speed and 45000 / speed. Speed 8 gives 562.5, which goes down to
    // the even 562; speed 24 gives 187.5, which goes up to 188.
    const TCadence table[] = {
        {1, 0.000001L, 4500, 45000}, {7, 0.000007L, 643, 6429},  {8, 0.000008L, 562, 5625}, {16, 0.000016L, 281, 2812},
        {20, 0.00002L, 225, 2250},   {24, 0.000024L, 188, 1875}, {40, 0.00004L, 112, 1125},
    };
    for (const TCadence& c : table) {
        SCOPED_TRACE(c.Speed);
        EXPECT_EQ(DrawInterval(c.Speed), c.Draw);
        EXPECT_EQ(EmissionInterval(c.Speed), c.Emission);
        const long double timeStep = c.Speed * 0.000001L;
        EXPECT_NEAR(static_cast<double>(timeStep), static_cast<double>(c.TimeStep), 1e-20);
    }
}

TEST_F(CadenceTest, PacingDelayIterationsShrinkByThreePerWaveFront)
{
    // 300 - 3 * count, held at 0 from 100 on: 80 gives 60.
    const std::pair<std::int32_t, std::int32_t> table[] = {{1, 297}, {80, 60}, {99, 3}, {100, 0}, {120, 0}};
    for (const auto& [count, iterations] : table)
        EXPECT_EQ(PacingDelay(count), iterations) << "count " << count;
}

}  // namespace
}  // namespace keilfeld::testing
