#include "simulation/fringe_measure.hpp"

#include <cmath>
#include <numbers>

namespace keilfeld {

namespace {

struct TVector {
    double X = 0, Y = 0;
};

TVector Unit(TVector v)
{
    const double length = std::sqrt(v.X * v.X + v.Y * v.Y);
    return {v.X / length, v.Y / length};
}

// The unit normal of a front pointing down the screen, the way the waves travel.
TVector DownwardNormal(const TFringeProfile::TSegment& s)
{
    const TVector along = Unit({s.X1 - s.X0, s.Y1 - s.Y0});
    const TVector normal{along.Y, -along.X};
    return normal.Y <= 0 ? normal : TVector{-normal.X, -normal.Y};
}

struct THalfMeasure {
    TVector Normal;
    double Wavelength = 0;
};

// A half at model x: its fronts just above and below the screen's line, its normal where it
// meets the line (between theirs by how near each lies: the fronts turn a little from one to
// the next), and the distance between the two fronts along it (per period, should a front be
// missing between).
bool MeasureHalf(const TFringeProfile& profile, bool rightHalf, double x, THalfMeasure& half)
{
    TFringeProfile::TSegment above{}, below{};
    if (!profile.FrontsAround(rightHalf, x, above, below) || above.X0 == above.X1 || below.X0 == below.X1)
        return false;
    const auto heightAt = [x](const TFringeProfile::TSegment& s) {
        return s.Y0 + (s.Y1 - s.Y0) * ((x - s.X0) / (s.X1 - s.X0));
    };
    const double aboveY = heightAt(above), belowY = heightAt(below);
    const double towardsBelow = (aboveY - TFringeProfile::ScreenLineY) / (aboveY - belowY);
    const TVector a = DownwardNormal(above), b = DownwardNormal(below);
    half.Normal = Unit({a.X + (b.X - a.X) * towardsBelow, a.Y + (b.Y - a.Y) * towardsBelow});
    // Both heights on the same vertical: their difference projected on that normal.
    half.Wavelength = std::abs((aboveY - belowY) * half.Normal.Y) / (below.Age - above.Age);
    return true;
}

// The column both beams reach nearest the middle of the columns they reach; -1 if none.
int MiddleOfOverlap(const TFringeProfile& profile)
{
    int first = -1, last = -1;
    for (int c = 0; c < TFringeProfile::Columns; ++c)
        if (profile.BothReach(c)) {
            first = first < 0 ? c : first;
            last = c;
        }
    if (first < 0)
        return -1;
    const int middle = (first + last) / 2;
    for (int offset = 0;; ++offset) {
        if (profile.BothReach(middle - offset))
            return middle - offset;
        if (profile.BothReach(middle + offset))
            return middle + offset;
    }
}

}  // namespace

double PortableArcTangent(double t)
{
    if (t > 1)
        return std::numbers::pi / 2 - PortableArcTangent(1 / t);
    // atan t = 2 atan(t / (1 + sqrt(1 + t^2))): three halvings bring t below tan(pi/32) ~ 0.0985,
    // where the series' first nine terms leave less than 1e-20.
    double scale = 1;
    for (int i = 0; i < 3; ++i) {
        t = t / (1 + std::sqrt(1 + t * t));
        scale *= 2;
    }
    const double t2 = t * t;
    double sum = 0;
    for (int k = 17; k >= 1; k -= 2)
        sum = 1.0 / k - t2 * sum;
    return scale * t * sum;
}

std::optional<TFringeMeasurement> MeasureFringes(const TFringeProfile& profile)
{
    const int column = MiddleOfOverlap(profile);
    if (column < 0)
        return std::nullopt;
    const double x = column - TFringeProfile::Columns / 2;  // a column's centre in the model plane
    THalfMeasure right, left;
    if (!MeasureHalf(profile, true, x, right) || !MeasureHalf(profile, false, x, left))
        return std::nullopt;
    // |n1 - n2| = 2 sin(angle / 2) for unit normals.
    const double chordX = right.Normal.X - left.Normal.X, chordY = right.Normal.Y - left.Normal.Y;
    const double chord = std::sqrt(chordX * chordX + chordY * chordY);
    if (chord == 0)
        return std::nullopt;
    const double cross = std::abs(right.Normal.X * left.Normal.Y - right.Normal.Y * left.Normal.X);
    const double dot = right.Normal.X * left.Normal.X + right.Normal.Y * left.Normal.Y;
    const double angle =
        dot > 0 ? PortableArcTangent(cross / dot) : std::numbers::pi / 2 + PortableArcTangent(-dot / cross);
    TFringeMeasurement measurement;
    measurement.Wavelength = (right.Wavelength + left.Wavelength) / 2;
    measurement.AngleDegrees = angle * (180 / std::numbers::pi);
    measurement.PredictedSpacing = measurement.Wavelength / chord;
    return measurement;
}

}  // namespace keilfeld
