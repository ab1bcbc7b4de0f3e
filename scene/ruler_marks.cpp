/*
 * Turns the ruler into lines and a label position by working in the tape's own directions: a unit
 * vector from A to B and a normal on the label's side. Caps, ticks and the anchor are all placed
 * through along, by distance from A and distance across.
 */
#include "scene/ruler_marks.hpp"

#include "texts/measurement_texts.hpp"

#include <cmath>

namespace keilfeld {

TRulerMarks RulerMarksOf(const TRuler& ruler, std::optional<double> wavelength)
{
    const TScenePoint a = ruler.A(), b = ruler.B();
    const double length = ruler.LengthPixels();
    TRulerMarks marks{{a, b}, {}, {}, a, RulerLengthText(length, ruler.LengthWavelengths(wavelength))};
    // Without a length there is no direction to divide out, so only the reading is placed,
    // straight above the point.
    if (length == 0) {
        marks.LabelAnchor = {a.X, a.Y - RulerLabelDistance};
        return marks;
    }
    const double ux = (b.X - a.X) / length, uy = (b.Y - a.Y) / length;
    // The normal that points up the screen (for an upright tape, to the left).
    double nx = uy, ny = -ux;
    // Rows grow downwards, so up means a negative ny. A tape drawn from right to left has the
    // normal (0, 1), turned here to (0, -1), which keeps the ticks and label above whichever end
    // is A.
    if (ny > 0 || (ny == 0 && nx > 0)) {
        nx = -nx;
        ny = -ny;
    }
    const auto along = [&](double s, double across) {
        return TScenePoint{a.X + ux * s + nx * across, a.Y + uy * s + ny * across};
    };
    marks.Caps = {{along(0, -RulerCapHalfLength), along(0, RulerCapHalfLength)},
                  {along(length, -RulerCapHalfLength), along(length, RulerCapHalfLength)}};
    // The comparison is strict, so a tape of 200 gets ticks at 10 to 190 and none on the cap at B.
    for (int tick = 1; tick * RulerTickSpacing < length; ++tick) {
        const double s = tick * RulerTickSpacing;
        marks.Ticks.push_back({along(s, 0), along(s, tick % 5 == 0 ? RulerLongTickLength : RulerTickLength)});
    }
    marks.LabelAnchor = along(length / 2, RulerLabelDistance);
    return marks;
}

}  // namespace keilfeld
