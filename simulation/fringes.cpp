#include "simulation/fringes.hpp"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace keilfeld {

namespace {
constexpr double ColumnOrigin = 300;  // model x of a column is its number minus this
// Fronts farther than this from the screen's line, above or below, are not its neighbours
// there: the wavelength is about 8 px, and a half at the screen rises by at most 35 px
// across its width.
constexpr double NearLine = 80;
// Consecutive fronts of one half are one period apart; a pair further apart has a front
// missing between them (not yet emitted, or recycled), across which no phase is known.
constexpr double MostAgeStep = 1.5;
}  // namespace

void TFringeProfile::Clear()
{
    left_.Count = right_.Count = 0;
    intensity_.fill(0.0f);
    both_.fill(false);
    maximumCount_ = 0;
    reached_ = false;
}

double TFringeProfile::MeanSpacing() const
{
    if (maximumCount_ < 2)
        return 0;
    return (maxima_[static_cast<std::size_t>(maximumCount_ - 1)] - maxima_[0]) / (maximumCount_ - 1);
}

// The active fronts near the screen's line, kept in order of age (insertion: at most 120
// entries, and no allocation).
void TFringeProfile::Collect(THalf& half, const TWaveFrontTable& fronts, int activeCount, int inner, int outer,
                             double period)
{
    half.Count = 0;
    for (int k = 1; k <= activeCount && k <= WaveFrontCount; ++k) {
        const TWaveFront& w = fronts[k];
        if (w[0].Ticks <= 0)
            continue;
        const TSegment segment{w[0].Ticks / period, static_cast<double>(w[inner].X), static_cast<double>(w[inner].Y),
                               static_cast<double>(w[outer].X), static_cast<double>(w[outer].Y)};
        if (std::min(segment.Y0, segment.Y1) > ScreenLineY + NearLine ||
            std::max(segment.Y0, segment.Y1) < ScreenLineY - NearLine)
            continue;
        int at = half.Count++;
        while (at > 0 && half.Segments[static_cast<std::size_t>(at - 1)].Age > segment.Age) {
            half.Segments[static_cast<std::size_t>(at)] = half.Segments[static_cast<std::size_t>(at - 1)];
            --at;
        }
        half.Segments[static_cast<std::size_t>(at)] = segment;
    }
}

bool TFringeProfile::THalf::Around(double x, const TSegment*& above, const TSegment*& below, double& aboveY,
                                   double& belowY) const
{
    above = below = nullptr;
    aboveY = belowY = 0;
    for (int i = 0; i < Count; ++i) {
        const TSegment& s = Segments[static_cast<std::size_t>(i)];
        if (x < std::min(s.X0, s.X1) || x > std::max(s.X0, s.X1))
            continue;
        const double y = s.X1 == s.X0 ? std::max(s.Y0, s.Y1) : s.Y0 + (s.Y1 - s.Y0) * ((x - s.X0) / (s.X1 - s.X0));
        if (y >= ScreenLineY) {
            if (!above || y < aboveY) {
                above = &s;
                aboveY = y;
            }
        } else if (!below || y > belowY) {
            below = &s;
            belowY = y;
        }
    }
    if (!above || !below)
        return false;
    const double step = below->Age - above->Age;
    return step > 0 && step <= MostAgeStep;
}

bool TFringeProfile::THalf::AgeAt(double x, double& age) const
{
    const TSegment* above = nullptr;
    const TSegment* below = nullptr;
    double aboveY = 0, belowY = 0;
    if (!Around(x, above, below, aboveY, belowY))
        return false;
    age = above->Age + (below->Age - above->Age) * ((aboveY - ScreenLineY) / (aboveY - belowY));
    return true;
}

bool TFringeProfile::FrontsAround(bool rightHalf, double x, TSegment& above, TSegment& below) const
{
    const TSegment* a = nullptr;
    const TSegment* b = nullptr;
    double aboveY = 0, belowY = 0;
    if (!(rightHalf ? right_ : left_).Around(x, a, b, aboveY, belowY))
        return false;
    above = *a;
    below = *b;
    return true;
}

void TFringeProfile::Compute(const TWaveFrontTable& fronts, int activeCount, bool leftHalf, bool rightHalf,
                             std::int64_t emissionInterval)
{
    const double period = static_cast<double>(emissionInterval > 0 ? emissionInterval : 1);
    right_.Count = left_.Count = 0;
    if (rightHalf)
        Collect(right_, fronts, activeCount, 0, 1, period);
    if (leftHalf)
        Collect(left_, fronts, activeCount, 2, 3, period);

    reached_ = false;
    for (int c = 0; c < Columns; ++c) {
        const auto at = static_cast<std::size_t>(c);
        const double x = c - ColumnOrigin;
        double rightAge = 0, leftAge = 0;
        const bool inRight = right_.AgeAt(x, rightAge);
        const bool inLeft = left_.AgeAt(x, leftAge);
        both_[at] = inRight && inLeft;
        float value = 0.0f;
        if (both_[at]) {
            difference_[at] = rightAge - leftAge;
            value = static_cast<float>(1.0 + std::cos(2.0 * std::numbers::pi * difference_[at]));
        } else if (inRight || inLeft) {
            value = OneBeam;
        }
        intensity_[at] = value;
        reached_ = reached_ || inRight || inLeft;
    }
    FindMaxima();
}

// A maximum lies wherever the phase difference passes a whole number of periods, between two
// neighbouring columns that both beams reach (or on a column itself).
void TFringeProfile::FindMaxima()
{
    maximumCount_ = 0;
    for (int c = 0; c + 1 < Columns; ++c) {
        const auto at = static_cast<std::size_t>(c);
        if (!both_[at] || !both_[at + 1])
            continue;
        const double from = difference_[at], to = difference_[at + 1];
        // Whole numbers in [from, to) or (to, from]: a maximum on a column counts once.
        const double lower = std::min(from, to), upper = std::max(from, to);
        for (double k = std::ceil(lower); k <= upper; ++k) {
            if (k == to && from != to)
                continue;
            const double x = from == to ? c : c + (k - from) / (to - from);
            if (maximumCount_ < Columns)
                maxima_[static_cast<std::size_t>(maximumCount_++)] = x;
        }
    }
}

bool TScreenArrival::Test(const TWaveFrontTable& fronts, int activeCount, std::int64_t emissionInterval)
{
    // No profile reaches the line while every point lies above it: a segment's height along it
    // is never below its lower end. Tested in the points' own format, which the profile's
    // conversion cannot carry across the line (the line's height is exact in both).
    constexpr float LineY = static_cast<float>(TFringeProfile::ScreenLineY);
    bool below = false;
    for (int k = 1; k <= activeCount && k <= WaveFrontCount && !below; ++k) {
        const TWaveFront& w = fronts[k];
        below = w[0].Ticks > 0 && (w[0].Y < LineY || w[1].Y < LineY || w[2].Y < LineY || w[3].Y < LineY);
    }
    if (!below)
        return false;
    profile_.Compute(fronts, activeCount, true, true, emissionInterval);
    return profile_.Reached();
}

}  // namespace keilfeld
