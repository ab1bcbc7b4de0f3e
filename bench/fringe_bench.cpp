// The fringes' cost: one computation of the intensity along the screen from a run whose wave
// fronts cover it, and that time shared out over the steps between two refreshes in the window.

#include "simulation/fpu_errors.hpp"
#include "simulation/fringes.hpp"
#include "simulation/headless_run.hpp"
#include "simulation/run_loop.hpp"
#include "simulation/wave_fronts.hpp"

#include <benchmark/benchmark.h>

namespace {
using namespace keilfeld;

// As the window refreshes the fringes: once every this many steps (TFringeDisplay).
constexpr double StepsPerRefresh = 2048;

// The highest voltage, once the fronts have crossed the screen: the most fringes.
struct TRunAtTheScreen {
    THeadlessRun Host;
    int Active = 1;
};
const TRunAtTheScreen& RunAtTheScreen()
{
    static const TRunAtTheScreen* const run = [] {
        InitFloatingPointEnvironment();
        auto* r = new TRunAtTheScreen;
        r->Host.Voltage = 8000;
        r->Host.Speed = 40;
        r->Host.StopAfter = 170000;
        r->Host.OnStepEnded = [r](std::int64_t, int a) { r->Active = a; };
        RunSimulation(r->Host.Simulation, r->Host, {.Pacing = false});
        return r;
    }();
    return *run;
}

void BM_FringeProfile(benchmark::State& state)
{
    const TRunAtTheScreen& run = RunAtTheScreen();
    const int active = run.Active;
    TFringeProfile profile;
    for (auto _ : state) {
        profile.Compute(run.Host.Simulation.WaveFronts, active, true, true, 1125);
        benchmark::DoNotOptimize(profile.MaximumCount());
    }
    state.counters["maxima"] = profile.MaximumCount();
    // Seconds of the computation per step of the run, at one refresh every StepsPerRefresh.
    state.counters["per_step"] = benchmark::Counter(static_cast<double>(state.iterations()) * StepsPerRefresh,
                                                    benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_FringeProfile);

}  // namespace
