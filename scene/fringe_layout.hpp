#pragma once
// How the fringes are laid out and coloured, for every front end alike: the curve's row for an
// intensity and the pixels it takes, where the caption goes so that it meets neither the curve
// nor the scene's label beside it, and the colours of the dark and the light view. The front
// ends measure the caption in their fonts and paint; this decides.

#include "scene/color_values.hpp"
#include "scene/pixel_buffer.hpp"
#include "simulation/fringes.hpp"

#include <array>

namespace keilfeld {

struct TFringePalette {
    TColor BarNone;  // the screen bar where no wave arrives
    TColor BarFull;  // and where the two beams are brightest; in between, the blend
    TColor Curve;
    TColor CaptionText;
    TColor CaptionBackground;
};

// The dark view's colours, or the light view's: the bar and the caption turned over as the
// scene is, the curve a darker orange that reads on white as the gold does on black.
TFringePalette FringePalette(bool light);

// The curve's row for an intensity, 0 to the two beams' brightest.
int FringeCurveRow(float intensity);

// The rows the curve's pixels take in one column, First to Last; none where First > Last.
struct TCurveRows {
    int First = 1, Last = 0;
};
// Per column, where the curve is drawn: its point and the lines to its lit neighbours.
std::array<TCurveRows, TFringeProfile::Columns> FringeCurveRows(const TFringeProfile& profile);

// Where the caption of width x height (the front end's font) goes: in FringeCaptionRegion, at
// least FringeCaptionGap pixels from every pixel of the curve and from the label beside it,
// in the row nearest to its usual one that has such a place, there as far left as it can.
TPixelRect FringeCaptionBox(const TFringeProfile& profile, int width, int height);

}  // namespace keilfeld
