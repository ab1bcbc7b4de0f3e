/*
 * Runs one simulation to a given step without pacing, then prints the wave fronts' end points and
 * the fringe profile computed from them. The arguments are voltage, last step and, optionally,
 * speed, which is 20 if left out.
 */
#include "simulation/fpu_errors.hpp"
#include "simulation/fringes.hpp"
#include "simulation/headless_run.hpp"
#include "simulation/run_loop.hpp"
#include <cstdio>
#include <cstdlib>
using namespace keilfeld;
int main(int argc, char** argv)
{
    InitFloatingPointEnvironment();
    THeadlessRun run;
    run.Speed = argc > 3 ? std::atoi(argv[3]) : 20;
    run.Voltage = std::atoi(argv[1]);
    run.StopAfter = std::atoi(argv[2]);
    int active = 1;
    // Each step overwrites the count, so after the run it holds the last step's; the loop below
    // and the profile both take it as their bound.
    run.OnStepEnded = [&](std::int64_t, int a) { active = a; };
    RunSimulation(run.Simulation, run, {.Pacing = false});
    for (int k = 1; k <= active; ++k) {
        const auto& w = run.Simulation.WaveFronts[k];
        std::printf("%d t=%d  R (%.1f %.1f)-(%.1f %.1f)  L (%.1f %.1f)-(%.1f %.1f)\n", k, w[0].Ticks, (double)w[0].X,
                    (double)w[0].Y, (double)w[1].X, (double)w[1].Y, (double)w[2].X, (double)w[2].Y, (double)w[3].X,
                    (double)w[3].Y);
    }
    TFringeProfile p;
    p.Compute(run.Simulation.WaveFronts, active, true, true, EmissionInterval(run.Speed));
    std::printf("reached %d maxima %d spacing %.2f\n", p.Reached(), p.MaximumCount(), p.MeanSpacing());
    for (int i = 0; i < p.MaximumCount(); ++i)
        std::printf(" %.2f", p.Maximum(i));
    std::printf("\n");
    // Every fourth column, 150 samples in all.
    for (int c = 0; c < 600; c += 4)
        std::printf("%d:%.2f ", c, p.Intensity()[c]);
    std::printf("\n");
}
