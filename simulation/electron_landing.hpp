#pragma once
// Where the next electron lands: a column drawn with the probability the intensity on the
// screen gives it. The intensity is turned into whole-number weights first (both beams from a
// table of the phase difference, one beam half of one unit, none nothing), so the draw is
// integers only and the same everywhere: the cosine's last bits, which libraries differ in,
// never reach it.

#include "simulation/electron_random.hpp"
#include "simulation/fringes.hpp"

#include <array>
#include <cstdint>

namespace keilfeld {

class TElectronLanding {
public:
    static constexpr int Columns = TFringeProfile::Columns;
    // One beam's intensity 1/2 is half a unit; two beams give 0 to 2 units.
    static constexpr std::uint32_t Unit = 32768;
    // Steps of the phase difference's fraction the two beams' table holds.
    static constexpr int PhaseSteps = 4096;

    // The weights from the profile as it is now.
    void Take(const TFringeProfile& profile);
    // Nowhere to land: no wave at the screen.
    void Clear();
    bool Empty() const { return total_ == 0; }

    std::uint32_t Weight(int column) const { return weights_[static_cast<std::size_t>(column)]; }
    std::uint32_t TotalWeight() const { return total_; }
    // A column drawn by weight; the profile must not be empty.
    int DrawColumn(TElectronRandom& random) const;

    // The two beams' weight at a phase difference (in periods).
    static std::uint32_t TwoBeamWeight(double phaseDifference);
    // The table entry i: Unit * (1 + cos(2 pi i / PhaseSteps)) rounded, and how far the exact
    // value lies from the nearest rounding boundary (a test holds it well above a cosine's
    // error, so that every correct library gives this table).
    static std::uint32_t TableWeight(int i);
    static double TableMargin(int i);

private:
    std::array<std::uint32_t, Columns> weights_{};
    std::array<std::uint32_t, Columns> cumulative_{};  // weights up to and including a column
    std::uint32_t total_ = 0;
};

}  // namespace keilfeld
