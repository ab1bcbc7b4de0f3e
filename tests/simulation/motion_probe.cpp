/*
 * Turns a probe case into one line of text by bringing a headless run into flight, overwriting the
 * chosen values, taking one more step and writing the outcome followed by wave front 1's values.
 */
#include "tests/simulation/motion_probe.hpp"

#include "simulation/fpu_errors.hpp"
#include "simulation/headless_run.hpp"
#include "simulation/wave_fronts.hpp"

namespace keilfeld {

namespace {
Extended ToExtended(const motion_probe::TValue& v)
{
    // Raw bits reach values no double can hold, such as 2^9000.
    return v.Raw ? ExtendedFromBits(v.SignExponent, v.Significand) : static_cast<Extended>(v.Value);
}

void Append(std::string& out, Extended value)
{
    char text[32];
    FormatHexadecimal(value, text);
    out += text;
    out += ' ';
}
}  // namespace

std::string MoveOnce(const motion_probe::TCase& probe)
{
    InitFloatingPointEnvironment();
    THeadlessRun host;
    TSimulationState& simulation = host.Simulation;
    TSimulationRun run(simulation, host, {.Pacing = false});
    run.Begin();
    // Launched points sit at the source (x = 0); a few steps bring them into flight.
    for (int step = 0; step < 3; ++step)
        run.Step();
    for (const motion_probe::TChange& change : probe.Changes) {
        TWavePoint& p = simulation.WaveFronts[1][change.Point];
        Extended* fields[] = {&p.X, &p.Y, &p.VX, &p.VY};
        *fields[change.Field] = ToExtended(change.Value);
    }
    // Set after the first three steps, so that only the probed step runs under this field.
    if (probe.SetField)
        simulation.FieldStrength = ToExtended(probe.Field);

    std::string out;
    // A fault does not end the probe: the values are still written, as the faulting step left
    // them.
    try {
        run.Step();
        out += "no fault: ";
    } catch (const EFloatingPointError& e) {
        out += std::string(e.what()) + ": ";
    }
    for (const TWavePoint& p : simulation.WaveFronts[1].Points)
        for (Extended v : {p.AX, p.AY, p.VX, p.VY, p.X, p.Y})
            Append(out, v);
    return out;
}

}  // namespace keilfeld
