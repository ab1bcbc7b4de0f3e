// The fringes' cost: one computation of the intensity along the screen from a run whose wave
// fronts cover it, and that time shared out over the steps between two refreshes in the window.

#include "fpu_errors.hpp"
#include "fringes.hpp"
#include "headless_run.hpp"
#include "run_loop.hpp"
#include "wave_fronts.hpp"

#include <benchmark/benchmark.h>

namespace {
using namespace keilfeld;

// As the window refreshes the fringes: once every this many steps (TFringeDisplay).
constexpr double StepsPerRefresh = 2048;

// The highest voltage, once the fronts have crossed the screen: the most fringes.
int ActiveAtTheScreen()
{
    static const int active = [] {
        InitFloatingPointEnvironment();
        ResetSimulationState();
        SpeedSetting = 40;
        THeadlessRun host;
        host.Voltage = 8000;
        host.StopAfter = 170000;
        int count = 1;
        host.OnStepEnded = [&count](std::int64_t, int a) { count = a; };
        RunSimulation(host, {.Pacing = false});
        Stopped = false;
        return count;
    }();
    return active;
}

void BM_FringeProfile(benchmark::State& state)
{
    const int active = ActiveAtTheScreen();
    TFringeProfile profile;
    for (auto _ : state) {
        profile.Compute(WaveFronts, active, true, true, 1125);
        benchmark::DoNotOptimize(profile.MaximumCount());
    }
    state.counters["maxima"] = profile.MaximumCount();
    // Seconds of the computation per step of the run, at one refresh every StepsPerRefresh.
    state.counters["per_step"] = benchmark::Counter(static_cast<double>(state.iterations()) * StepsPerRefresh,
                                                    benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_FringeProfile);

}  // namespace
