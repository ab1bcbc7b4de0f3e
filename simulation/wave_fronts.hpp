#pragma once
// The table of wave fronts, the simulation globals and the launch of a wave front.

#include "extended.hpp"

#include <array>
#include <cassert>
#include <cstdint>

namespace keilfeld {

// One tracked point of a wave front.
struct TWavePoint {
    Extended AX = 0, AY = 0;  // acceleration; recomputed before use, kept by a launch
    Extended VX = 0, VY = 0;  // velocity (VY < 0: downwards)
    Extended X = 0, Y = 0;    // position in the model plane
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

// The simulation's shared state: one instance for the program, read and written by the
// run loop, the drawing and the window's handlers.
extern TWaveFrontTable WaveFronts;
extern Extended FieldStrength;  // minus the voltage bar's position: 0 down to -8000
extern Extended TimeStep;       // SpeedSetting * 0.000001
extern std::int32_t SpeedSetting;  // the speed bar's position, 1 to 40
extern Extended LaunchSpeed;    // speed of the inner points at launch
extern Extended WireDistance;   // distance from the wire of the point last moved
extern bool Paused;
extern bool Stopped;

// Back to program start: the table all zero, every global zero or false.
void ResetSimulationState();

// Puts wave front Index (1..120) back at the source with its launch velocities.
void LaunchWaveFront(int Index);

}  // namespace keilfeld
