#include "wave_fronts.hpp"

#include "run_control.hpp"

#include <cmath>

namespace keilfeld {

TWaveFrontTable WaveFronts;
Extended FieldStrength = 0;
Extended TimeStep = 0;
std::int32_t SpeedSetting = 0;
Extended LaunchSpeed = 0;
Extended WireDistance = 0;
bool Paused = false;
bool Stopped = false;

namespace {
// Launch constants, stored as doubles and widened for the arithmetic.
constexpr double InnerAngle = 0.06283185307179587;  // 3.6 degrees
constexpr double OuterAngle = 0.4363323129985824;   // 25 degrees
constexpr double OuterFactor = 0.967;
constexpr Extended SourceX = 0;
constexpr Extended SourceY = 300;
}  // namespace

void ResetSimulationState()
{
    WaveFronts = TWaveFrontTable{};
    FieldStrength = TimeStep = LaunchSpeed = WireDistance = 0;
    SpeedSetting = 0;
    Paused = Stopped = false;
    ResetRunControl();
}

void LaunchWaveFront(int Index)
{
    TWaveFront& w = WaveFronts[Index];
    for (TWavePoint& p : w.Points) {
        p.X = SourceX;
        p.Y = SourceY;
        p.ScreenX = 0;
        p.ScreenY = 0;
        p.Ticks = 0;
    }
    LaunchSpeed = 200;

    const Extended R = LaunchSpeed;
    const Extended a = InnerAngle;
    const Extended b = OuterAngle;
    const Extended f = OuterFactor;
    const Extended c = std::cos(a + b);

    w[0].VX = std::sin(a) * R;
    w[0].VY = std::cos(a) * (-R);
    w[1].VX = std::sin(b) * (R * f) / c;
    w[1].VY = std::cos(b) * (-f * R) / c;
    w[2].VX = std::sin(-a) * R;
    w[2].VY = std::cos(-a) * (-R);
    // The left outer point is divided by cos(a + b) too, like the right one.
    w[3].VX = std::sin(-b) * (R * f) / c;
    w[3].VY = std::cos(-b) * (-f * R) / c;
}

}  // namespace keilfeld
