#pragma once
// What a class reads off the fringes besides the maxima: the wavelength, the angle between the
// two beams and the spacing the two-beam formula predicts from those two, taken from the wave
// fronts the profile was last computed from, where both beams reach the screen's line.
//
// The model's fronts are lines of equal travel time, each half a straight segment. All is read
// at the middle of the overlap, on the screen's line. There each half has a direction of
// travel: the normal of its fronts, between that of the front just above the line and that of
// the one just below by how near each lies. The half's wavelength is the distance between
// those two consecutive fronts along that direction; the wavelength shown is the mean of both
// halves'. The angle is the full angle between the two directions, and the predicted spacing
// along the screen is wavelength / (2 sin(angle / 2)).
//
// Computed with + - * / and sqrt alone (the angle's arc tangent too), which IEEE arithmetic
// rounds alike everywhere: the desktop and the browser show the same figures.

#include "simulation/fringes.hpp"

#include <optional>

namespace keilfeld {

struct TFringeMeasurement {
    double Wavelength = 0;        // pixels
    double AngleDegrees = 0;      // the full angle between the beams
    double PredictedSpacing = 0;  // pixels along the screen
};

// Empty where the two beams do not overlap on the screen's line (or run parallel there, where
// no spacing follows from the formula).
std::optional<TFringeMeasurement> MeasureFringes(const TFringeProfile& profile);

// The arc tangent of t >= 0 in radians, from + - * / and sqrt only (a library's atan may
// differ in the last place between processors). Within 1e-15 of the exact value.
double PortableArcTangent(double t);

}  // namespace keilfeld
