#pragma once
// The intensity along the observation screen, from the wave fronts the run already has.
// Along the screen's line each drawn half has a phase: the age of its wave at a position, in
// periods, interpolated between the neighbouring fronts above and below that point of the line
// (consecutive fronts of one half are one wavelength and one period apart). Where the fronts
// are tilted this is the interpolation between neighbouring fronts' crossings of the line; it
// stays defined where they lie level with it. Where both halves reach, the two beams add to
// 1 + cos(2 pi * phase difference); where one reaches, one beam's intensity, 1/2; elsewhere 0.
// Maxima lie where the phase difference is a whole number: where a left and a right wave front
// meet on the line. Computed into fixed arrays: a refresh allocates nothing.

#include "simulation/wave_fronts.hpp"

#include <array>
#include <cstdint>

namespace keilfeld {

class TFringeProfile {
public:
    static constexpr int Columns = 600;                     // the paint box's columns; column c is model x = c - 300
    static constexpr double ScreenRow = 702;                // the screen bar's upper edge
    static constexpr double ScreenLineY = 300 - ScreenRow;  // the same in the model plane
    static constexpr float TwoBeamMaximum = 2.0f;
    static constexpr float OneBeam = 0.5f;
    // Steps between two refreshes during a run: stationary fringes need no more.
    static constexpr std::int64_t RefreshSteps = 2048;

    // Reads wave fronts 1 to activeCount; only the halves named interfere. emissionInterval is
    // the steps between two launches: one period of a half's phase.
    void Compute(const TWaveFrontTable& fronts, int activeCount, bool leftHalf, bool rightHalf,
                 std::int64_t emissionInterval);
    // Nothing reaches the screen.
    void Clear();

    // Intensity at each column's centre, 0 to TwoBeamMaximum.
    const std::array<float, Columns>& Intensity() const { return intensity_; }
    // Whether both halves reach a column, and there the right half's age minus the left's, in
    // periods (the intensity's argument, before the cosine).
    bool BothBeams(int column) const { return both_[static_cast<std::size_t>(column)]; }
    double PhaseDifference(int column) const { return difference_[static_cast<std::size_t>(column)]; }
    // Whether any drawn half reaches the screen's line.
    bool Reached() const { return reached_; }
    int MaximumCount() const { return maximumCount_; }
    // Positions of the maxima, in columns (fractional), left to right.
    double Maximum(int i) const { return maxima_[static_cast<std::size_t>(i)]; }
    // Mean distance between neighbouring maxima in pixels; 0 with fewer than two.
    double MeanSpacing() const;

    // One half of a wave front near the screen, as the last Compute took it: its age in
    // periods and its two ends (inner, outer) in the model plane.
    struct TSegment {
        double Age;
        double X0, Y0, X1, Y1;
    };
    // Whether both beams reach the screen's line at column c's centre.
    bool BothReach(int c) const { return both_[static_cast<std::size_t>(c)]; }
    // The half's consecutive fronts just above and just below the screen's line at model x,
    // those the phase there is interpolated between; false where the half does not reach.
    bool FrontsAround(bool rightHalf, double x, TSegment& above, TSegment& below) const;

private:
    // A half's wave fronts near the screen's line, youngest (highest) first.
    struct THalf {
        std::array<TSegment, WaveFrontCount> Segments{};
        int Count = 0;
        // The nearest front above the screen's line at model x and the nearest below, with
        // their heights there; false unless both exist and are consecutive.
        bool Around(double x, const TSegment*& above, const TSegment*& below, double& aboveY, double& belowY) const;
        // The age of the wave at model x on the screen's line, between the nearest front
        // above it and the nearest below; false where the half does not reach.
        bool AgeAt(double x, double& age) const;
    };
    static void Collect(THalf& half, const TWaveFrontTable& fronts, int activeCount, int inner, int outer,
                        double period);
    void FindMaxima();

    THalf left_, right_;
    std::array<float, Columns> intensity_{};
    std::array<double, Columns> difference_{};  // right age minus left age, where both reach
    std::array<bool, Columns> both_{};
    std::array<double, Columns> maxima_{};
    int maximumCount_ = 0;
    bool reached_ = false;
};

// Whether a wave has arrived at the observation screen, as the fringes see one: the profile of
// both halves of the active wave fronts reaches the screen's line, that is, somewhere along
// the line a wave front lies below it and its successor above. The first step at whose end
// this holds is the one at which the first wave front is at the screen.
class TScreenArrival {
public:
    bool Test(const TWaveFrontTable& fronts, int activeCount, std::int64_t emissionInterval);

private:
    TFringeProfile profile_;
};

}  // namespace keilfeld
