#pragma once
// The table of wave fronts, the state of one simulation and the launch of a wave front.

#include "simulation/extended.hpp"

#include <array>
#include <cassert>
#include <cstdint>

namespace keilfeld {

// One tracked point of a wave front.
struct TWavePoint {
    Extended AX = 0, AY = 0;   // acceleration; recomputed before use, kept by a launch
    Extended VX = 0, VY = 0;   // velocity (VY < 0: downwards)
    Extended X = 0, Y = 0;     // position in the model plane
    std::int32_t ScreenX = 0;  // pixel of the last drawing, erased by the next one
    std::int32_t ScreenY = 0;
    std::int32_t Ticks = 0;  // steps since launch; only point 0 counts
};

// Point indices: 0 right inner, 1 right outer, 2 left inner, 3 left outer.
struct TWaveFront {
    std::array<TWavePoint, 4> Points{};
    TWavePoint& operator[](int p) { return Points[static_cast<std::size_t>(p)]; }
    const TWavePoint& operator[](int p) const { return Points[static_cast<std::size_t>(p)]; }
};

inline constexpr int WaveFrontCount = 120;

// Wave fronts are numbered 1 to 120, as the run loop counts them.
class TWaveFrontTable {
public:
    TWaveFront& operator[](int index)
    {
        assert(index >= 1 && index <= WaveFrontCount);
        return entries_[static_cast<std::size_t>(index - 1)];
    }
    const TWaveFront& operator[](int index) const
    {
        assert(index >= 1 && index <= WaveFrontCount);
        return entries_[static_cast<std::size_t>(index - 1)];
    }

private:
    std::array<TWaveFront, WaveFrontCount> entries_{};
};

// The state of one simulation: held by its host (the window, a headless run) and given by
// reference to the run loop, the drawing and the handlers. A fresh object is the program's
// start: the table all zero, every value zero or false.
struct TSimulationState {
    TWaveFrontTable WaveFronts;
    Extended FieldStrength = 0;     // minus the voltage bar's position: 0 down to -8000
    Extended TimeStep = 0;          // SpeedSetting * 0.000001
    std::int32_t SpeedSetting = 0;  // the speed bar's position, 1 to 40
    Extended LaunchSpeed = 0;       // speed of the inner points at launch
    bool Paused = false;
    bool Stopped = false;

    // How "Start" reaches a run that is already executing: instead of nesting a second run
    // inside the first (one stack level per click), it asks the executing run to begin
    // afresh at its own stack depth.
    bool RunExecuting = false;  // while RunSimulation executes
    // Set by a "Start" during a run; the run abandons its pass after the message processing
    // in which it was set and begins again from the source.
    bool RestartRequested = false;
};

// Puts wave front Index (1..120) back at the source with its launch velocities.
void LaunchWaveFront(TSimulationState& State, int Index);

}  // namespace keilfeld
