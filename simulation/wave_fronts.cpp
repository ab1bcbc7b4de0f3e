#include "simulation/wave_fronts.hpp"

#include "simulation/exact_constants.hpp"

namespace keilfeld {

namespace {
// Scales the outer points' launch velocity; a double widened for the arithmetic.
constexpr double OuterFactor = 0.967;
constexpr Extended SourceX = 0;
constexpr Extended SourceY = 300;
}  // namespace

void LaunchWaveFront(TSimulationState& State, int Index)
{
    TWaveFront& w = State.WaveFronts[Index];
    for (TWavePoint& p : w.Points) {
        p.X = SourceX;
        p.Y = SourceY;
        p.ScreenX = 0;
        p.ScreenY = 0;
        p.Ticks = 0;
    }
    State.LaunchSpeed = 200;

    const Extended R = State.LaunchSpeed;
    const Extended f = OuterFactor;
    const Extended c = CosineOfAngleSum;  // cos(a + b) of the inner angle a, the outer b
    const TSineCosine& a = InnerSineCosine;
    const TSineCosine& b = OuterSineCosine;
    const TSineCosine& minusA = MinusInnerSineCosine;
    const TSineCosine& minusB = MinusOuterSineCosine;

    w[0].VX = a.Sin * R;
    w[0].VY = a.Cos * (-R);
    w[1].VX = b.Sin * (R * f) / c;
    w[1].VY = b.Cos * (-f * R) / c;
    w[2].VX = minusA.Sin * R;
    w[2].VY = minusA.Cos * (-R);
    // The left outer point is divided by cos(a + b) too, like the right one.
    w[3].VX = minusB.Sin * (R * f) / c;
    w[3].VY = minusB.Cos * (-f * R) / c;
}

}  // namespace keilfeld
