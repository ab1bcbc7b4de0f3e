// The electrons' cost: landing one on the intensity of a run at the screen (at 10,000 a second,
// the share of a second it takes), and the heap a million of them add over 70,000: none, as
// they are accumulated into the face's picture and the column counts, never kept one by one.

#include "scene/electron_screen.hpp"
#include "simulation/electron_landing.hpp"
#include "simulation/fpu_errors.hpp"
#include "simulation/fringes.hpp"
#include "simulation/headless_run.hpp"
#include "simulation/run_loop.hpp"

#include <benchmark/benchmark.h>

#include <malloc.h>

namespace {
using namespace keilfeld;

// The intensity at 8.0 V once the fronts have crossed the screen, as weights.
const TElectronLanding& LandingAtTheScreen()
{
    static const TElectronLanding* const landing = [] {
        InitFloatingPointEnvironment();
        THeadlessRun host;
        int active = 1;
        host.Voltage = 8000;
        host.Speed = 40;
        host.StopAfter = 150000;
        host.OnStepEnded = [&active](std::int64_t, int a) { active = a; };
        RunSimulation(host.Simulation, host, {.Pacing = false});
        TFringeProfile profile;
        profile.Compute(host.Simulation.WaveFronts, active, true, true, EmissionInterval(40));
        auto* l = new TElectronLanding;
        l->Take(profile);
        return l;
    }();
    return *landing;
}

void BM_LandElectron(benchmark::State& state)
{
    const TElectronLanding& landing = LandingAtTheScreen();
    TElectronScreen screen;
    TElectronRandom random(1);
    for (auto _ : state) {
        screen.LandOne(landing, random);
        benchmark::DoNotOptimize(screen.Count());
    }
    // The share of one second that 10,000 electrons a second take.
    state.counters["share_at_10000_per_s"] = benchmark::Counter(
        static_cast<double>(state.iterations()) / 10000.0, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_LandElectron);

std::size_t HeapInUse() { return mallinfo2().uordblks; }

// Heap in use after 70,000 electrons and after 1,000,000 on one screen.
void BM_MillionElectronsMemory(benchmark::State& state)
{
    const TElectronLanding& landing = LandingAtTheScreen();
    double growth = 0;
    for (auto _ : state) {
        TElectronScreen screen;
        TElectronRandom random(2);
        while (screen.Count() < 70000)
            screen.LandOne(landing, random);
        const std::size_t at70000 = HeapInUse();
        while (screen.Count() < 1000000)
            screen.LandOne(landing, random);
        growth = static_cast<double>(HeapInUse()) - static_cast<double>(at70000);
        benchmark::DoNotOptimize(screen.Hash());
    }
    state.counters["heap_growth_bytes"] = growth;
}
BENCHMARK(BM_MillionElectronsMemory)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
