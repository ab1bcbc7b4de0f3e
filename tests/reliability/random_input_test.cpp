// Random input on the real window during runs, several fixed seeds: after every event the
// window keeps to the control panel's state table, the globals stay in their ranges and
// equal to the bars, the readout follows the voltage bar, and no error box appears.

#include "tests/reliability/observed_form.hpp"
#include "tests/reliability/random_input_session.hpp"
#include "tests/support/emulation.hpp"

#include <cstdio>
#include <ostream>

namespace keilfeld::testing {
namespace {

struct TSeedRound {
    std::uint64_t Seed;
    std::int64_t Events;
};

// Together at least 200,000 events natively; under an emulator a fifth of them, as a seed with
// fewer than a few thousand events does not reach every control's handler. One CTest test per
// seed keeps each one short.
constexpr std::int64_t EventsPerSeed = EmulationSlowdown > 1 ? 25000 / 5 : 25000;
constexpr TSeedRound seedRounds[] = {
    {1, EventsPerSeed}, {2, EventsPerSeed}, {3, EventsPerSeed}, {4, EventsPerSeed},
    {5, EventsPerSeed}, {6, EventsPerSeed}, {7, EventsPerSeed}, {8, EventsPerSeed},
};

long long TotalEvents()
{
    long long total = 0;
    for (const TSeedRound& round : seedRounds)
        total += round.Events;
    return total;
}

void PrintTo(const TSeedRound& round, std::ostream* out) { *out << round.Events << " events"; }

class RandomInputTest : public ObservedFormTest, public ::testing::WithParamInterface<TSeedRound> {};

TEST_P(RandomInputTest, WindowKeepsToTheStateTable)
{
    const TSeedRound round = GetParam();
    TRandomInputSession session(*form, round.Seed, round.Events);
    const TRandomInputReport report = session.Run();
    const THandlerCounts& h = report.Handlers;
    std::printf("seed %llu (one of %zu seeds, %lld events over all of them): %lld events (%lld during a run), "
                "%lld steps, %d runs and restarts begun, %d close requests answered (%d of them Ende), largest "
                "ActiveCount %d\n  handlers reached: Start %d, Pause %d, Weiter %d, voltage bar %d, speed bar %d, "
                "side boxes %d, Info %d, Zur Simulation %d, readout typed into %d\n",
                static_cast<unsigned long long>(round.Seed), std::size(seedRounds), TotalEvents(),
                static_cast<long long>(report.Events), static_cast<long long>(report.EventsDuringRuns),
                static_cast<long long>(report.Steps), report.RunsBegun, report.ClosesAnswered, report.EndeRequests,
                report.MaxActiveCount, h.Start, h.Pause, h.Weiter, h.VoltageBar, h.SpeedBar, h.SideBoxes, h.Info,
                h.ZurSimulation, h.ReadoutTyped);
    EXPECT_EQ(report.Failure, "");
    EXPECT_GE(report.Events, round.Events);
    // Most of the input must reach a run that is going on, runs must end and begin again, and
    // the input must land on every control's handler.
    EXPECT_GT(report.EventsDuringRuns, report.Events / 2);
    EXPECT_GT(report.ClosesAnswered, 1);
    for (const int reached :
         {h.Start, h.Pause, h.Weiter, h.VoltageBar, h.SpeedBar, h.SideBoxes, h.Info, h.ZurSimulation, h.ReadoutTyped})
        EXPECT_GT(reached, 0);
}

INSTANTIATE_TEST_SUITE_P(Seeds, RandomInputTest, ::testing::ValuesIn(seedRounds),
                         [](const ::testing::TestParamInfo<TSeedRound>& info) {
                             return "Seed" + std::to_string(info.param.Seed);
                         });

}  // namespace
}  // namespace keilfeld::testing
