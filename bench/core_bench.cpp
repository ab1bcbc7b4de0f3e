// Core costs: one step with 80 active wave fronts, against a plain loop doing the same
// arithmetic with no checks and no hooks; one iteration of the pacing delay; and the paced
// steps at the start of a run, once as they come and once with the upper vector halves left
// dirty before every step, as a label drawn by Qt leaves them. Compiled once for each real
// type the build has, the software type's benchmarks named with "Portable".

#include "simulation/exact_constants.hpp"
#include "simulation/fpu_errors.hpp"
#include "simulation/headless_run.hpp"
#include "simulation/run_loop.hpp"
#include "simulation/wave_fronts.hpp"
#include "tests/support/vector_state_probe.hpp"

#include <benchmark/benchmark.h>

#include <string>

namespace {
using namespace keilfeld;

std::string Named(const char* name) { return std::string(name) + (KEILFELD_PORTABLE_EXTENDED ? "Portable" : ""); }

// The host of the settled run, which draws nothing and holds its simulation.
THeadlessRun& SettledHost()
{
    static THeadlessRun host;
    return host;
}

// A run at the default settings that has reached its settled 80 active wave fronts.
TSimulationRun& SettledRun()
{
    static TSimulationRun* run = [] {
        InitFloatingPointEnvironment();
        THeadlessRun& host = SettledHost();
        auto* r = new TSimulationRun(host.Simulation, host, {.Pacing = false});
        r->Begin();
        while (r->ActiveCount() < 80)
            r->Step();
        return r;
    }();
    return *run;
}

void BM_RunStep80(benchmark::State& state)
{
    TSimulationRun& run = SettledRun();
    for (auto _ : state)
        run.Step();
    state.counters["active"] = run.ActiveCount();
}
BENCHMARK(BM_RunStep80)->Name(Named("BM_RunStep80"));

// The same point updates over 80 wave fronts, written as a bare loop.
void BM_PlainLoop80(benchmark::State& state)
{
    SettledRun();
    const TWaveFrontTable& launched = SettledHost().Simulation.WaveFronts;
    static TWaveFrontTable table = launched;
    const Extended field = -5000, dt = 20 * TimeStepUnit;
    for (auto _ : state) {
        for (int i = 1; i <= 80; ++i) {
            for (TWavePoint& p : table[i].Points) {
                const Extended d = Sqrt(p.X * p.X + (p.Y - 100.0f) * (p.Y - 100.0f));
                p.AX = (field * p.X) / (d * d);
                p.AY = ((p.Y - 100.0f) * field) / (d * d);
                p.VX = p.AX * dt + p.VX;
                p.VY = p.AY * dt + p.VY;
                p.X = p.VX * dt + p.X;
                p.Y = p.VY * dt + p.Y;
            }
            if (table[i][0].Y < -417.0f)
                table[i] = launched[i];  // stay in the scene, as the run's recycling does
        }
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_PlainLoop80)->Name(Named("BM_PlainLoop80"));

void BM_PacingDelayIteration(benchmark::State& state)
{
    for (auto _ : state)
        PacingDelay(99);  // three iterations: 300 - 3 * 99
    state.SetItemsProcessed(state.iterations() * 3);
}
BENCHMARK(BM_PacingDelayIteration)->Name(Named("BM_PacingDelayIteration"));

// The first paced steps of a run at the defaults, the same steps in every repetition; its
// simulation is its own, so the settled run is left as it is.
template <bool Dirty>
void PacedSteps(benchmark::State& state)
{
    THeadlessRun host;
    TSimulationRun run(host.Simulation, host, {.Pacing = true});
    run.Begin();
    for (auto _ : state) {
        if constexpr (Dirty)
            testing::DirtyUpperHalves();
        run.Step();
    }
    state.counters["active"] = run.ActiveCount();
}
BENCHMARK(PacedSteps<false>)->Name(Named("BM_PacedStep"));
BENCHMARK(PacedSteps<true>)->Name(Named("BM_PacedStepDirty"));

}  // namespace
