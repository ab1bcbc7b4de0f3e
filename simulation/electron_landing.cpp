/*
 * Turns a fringe profile into a whole-number weight for each column and draws columns in
 * proportion to them. Take and Clear replace the weights, their running sums and the total
 * together, and DrawColumn searches those sums, so the three must always match.
 */
#include "simulation/electron_landing.hpp"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace keilfeld {

namespace {
double ExactTableValue(int i)
{
    return TElectronLanding::Unit * (1.0 + std::cos(2.0 * std::numbers::pi * i / TElectronLanding::PhaseSteps));
}

// Built once, on first use, and then shared by every lookup.
const std::array<std::uint32_t, TElectronLanding::PhaseSteps>& TwoBeamTable()
{
    static const auto table = [] {
        std::array<std::uint32_t, TElectronLanding::PhaseSteps> t{};
        for (int i = 0; i < TElectronLanding::PhaseSteps; ++i)
            t[static_cast<std::size_t>(i)] = static_cast<std::uint32_t>(std::lround(ExactTableValue(i)));
        return t;
    }();
    return table;
}
}  // namespace

std::uint32_t TElectronLanding::TableWeight(int i) { return TwoBeamTable()[static_cast<std::size_t>(i)]; }

double TElectronLanding::TableMargin(int i)
{
    const double value = ExactTableValue(i);
    // Distance from the .5 at which rounding flips: 10.3 gives 0.2, a whole number the largest
    // margin, 0.5.
    return std::abs(value - std::floor(value) - 0.5);
}

std::uint32_t TElectronLanding::TwoBeamWeight(double phaseDifference)
{
    // The fraction's step by exact operations: subtraction of its floor, a power of two, a half.
    const double fraction = phaseDifference - std::floor(phaseDifference);
    // Rounds to the nearest step: 0.25 gives 1024, and -0.25 has the fraction 0.75 and gives 3072.
    // A fraction just below 1 rounds to 4096, which the mask wraps to 0; that needs PhaseSteps to
    // be a power of two.
    const auto step = static_cast<int>(fraction * PhaseSteps + 0.5) & (PhaseSteps - 1);
    return TwoBeamTable()[static_cast<std::size_t>(step)];
}

void TElectronLanding::Clear()
{
    weights_.fill(0);
    cumulative_.fill(0);
    total_ = 0;
}

void TElectronLanding::Take(const TFringeProfile& profile)
{
    // A column adds at most 65536, so 32 bits hold the sum for fewer than 65536 columns.
    std::uint32_t sum = 0;
    for (int c = 0; c < Columns; ++c) {
        const auto at = static_cast<std::size_t>(c);
        std::uint32_t weight = 0;
        if (profile.BothBeams(c))
            weight = TwoBeamWeight(profile.PhaseDifference(c));
        else if (profile.Intensity()[at] > 0.0f)
            weight = Unit / 2;
        weights_[at] = weight;
        sum += weight;
        cumulative_[at] = sum;
    }
    total_ = sum;
}

int TElectronLanding::DrawColumn(TElectronRandom& random) const
{
    // Finds the first sum above r: weights 2, 0, 3 give sums 2, 2, 5, so r = 0 or 1 draws column
    // 0, r = 2 to 4 column 2, and a zero weight is never drawn.
    const std::uint32_t r = random.Below(total_);
    return static_cast<int>(std::upper_bound(cumulative_.begin(), cumulative_.end(), r) - cumulative_.begin());
}

}  // namespace keilfeld
