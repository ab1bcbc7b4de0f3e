#include "fringes.hpp"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace keilfeld {

namespace {
constexpr double ColumnOrigin = 300;  // model x of a column is its number minus this
}  // namespace

void TFringeProfile::Clear()
{
    left_.Count = right_.Count = 0;
    intensity_.fill(0.0f);
    maximumCount_ = 0;
    reached_ = false;
}

double TFringeProfile::MeanSpacing() const
{
    if (maximumCount_ < 2)
        return 0;
    return (maxima_[static_cast<std::size_t>(maximumCount_ - 1)] - maxima_[0]) / (maximumCount_ - 1);
}

// Every active front whose half straddles the screen's line, kept in order of x (insertion:
// at most 120 entries, and no allocation).
void TFringeProfile::Collect(THalf& half, const TWaveFrontTable& fronts, int activeCount, int inner, int outer,
                             double period)
{
    half.Count = 0;
    for (int k = 1; k <= activeCount && k <= WaveFrontCount; ++k) {
        const TWaveFront& w = fronts[k];
        if (w[0].Ticks <= 0)
            continue;
        const double x0 = static_cast<double>(w[inner].X), y0 = static_cast<double>(w[inner].Y);
        const double x1 = static_cast<double>(w[outer].X), y1 = static_cast<double>(w[outer].Y);
        const double below0 = y0 - ScreenLineY, below1 = y1 - ScreenLineY;
        if (below0 == below1 || (below0 > 0) == (below1 > 0))
            continue;
        const double x = x0 + (x1 - x0) * (below0 / (below0 - below1));
        const TCrossing crossing{x, w[0].Ticks / period};
        int at = half.Count++;
        while (at > 0 && half.Crossings[static_cast<std::size_t>(at - 1)].X > x) {
            half.Crossings[static_cast<std::size_t>(at)] = half.Crossings[static_cast<std::size_t>(at - 1)];
            --at;
        }
        half.Crossings[static_cast<std::size_t>(at)] = crossing;
    }
}

double TFringeProfile::THalf::AgeAt(double x, int& hint) const
{
    if (hint < 0 || hint > Count - 2 || Crossings[static_cast<std::size_t>(hint)].X > x)
        hint = 0;
    while (hint < Count - 2 && Crossings[static_cast<std::size_t>(hint + 1)].X < x)
        ++hint;
    const TCrossing& a = Crossings[static_cast<std::size_t>(hint)];
    const TCrossing& b = Crossings[static_cast<std::size_t>(hint + 1)];
    if (b.X == a.X)
        return a.Age;
    return a.Age + (b.Age - a.Age) * ((x - a.X) / (b.X - a.X));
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
    reached_ = right_.Reaches() || left_.Reaches();

    int rightHint = 0, leftHint = 0;
    for (int c = 0; c < Columns; ++c) {
        const double x = c - ColumnOrigin;
        const bool inRight = right_.Reaches() && x >= right_.Low() && x <= right_.High();
        const bool inLeft = left_.Reaches() && x >= left_.Low() && x <= left_.High();
        float value = 0.0f;
        if (inRight && inLeft) {
            const double difference = right_.AgeAt(x, rightHint) - left_.AgeAt(x, leftHint);
            value = static_cast<float>(1.0 + std::cos(2.0 * std::numbers::pi * difference));
        } else if (inRight || inLeft) {
            value = OneBeam;
        }
        intensity_[static_cast<std::size_t>(c)] = value;
    }
    FindMaxima();
}

// The phase difference is linear between the crossings of either half; a maximum lies wherever
// it passes a whole number of periods inside the overlap of both spans.
void TFringeProfile::FindMaxima()
{
    maximumCount_ = 0;
    if (!right_.Reaches() || !left_.Reaches())
        return;
    const double low = std::max(right_.Low(), left_.Low());
    const double high = std::min(right_.High(), left_.High());
    if (!(low < high))
        return;
    int rightHint = 0, leftHint = 0;
    int r = 0, l = 0;  // next crossing of each half beyond the current piece
    double from = low;
    double differenceFrom = right_.AgeAt(from, rightHint) - left_.AgeAt(from, leftHint);
    while (from < high) {
        while (r < right_.Count && right_.Crossings[static_cast<std::size_t>(r)].X <= from)
            ++r;
        while (l < left_.Count && left_.Crossings[static_cast<std::size_t>(l)].X <= from)
            ++l;
        double to = high;
        if (r < right_.Count)
            to = std::min(to, right_.Crossings[static_cast<std::size_t>(r)].X);
        if (l < left_.Count)
            to = std::min(to, left_.Crossings[static_cast<std::size_t>(l)].X);
        const double differenceTo = right_.AgeAt(to, rightHint) - left_.AgeAt(to, leftHint);
        const double lower = std::min(differenceFrom, differenceTo), upper = std::max(differenceFrom, differenceTo);
        // Whole numbers in (lower, upper], or [lower, upper] on the first piece: each once.
        for (double k = std::ceil(lower); k <= upper; ++k) {
            if (k == differenceFrom && from != low)
                continue;
            const double x = differenceTo == differenceFrom
                                 ? from
                                 : from + (to - from) * ((k - differenceFrom) / (differenceTo - differenceFrom));
            if (maximumCount_ < Columns)
                maxima_[static_cast<std::size_t>(maximumCount_++)] = x + ColumnOrigin;
        }
        from = to;
        differenceFrom = differenceTo;
    }
    // Pieces run left to right, so the maxima are in order already.
}

}  // namespace keilfeld
