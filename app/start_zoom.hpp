#pragma once
// The zoom the window starts at for --zoom: what was asked where the whole layout fits the
// screen, else as far as it fits, as Ctrl+Plus stops there too, with one line saying so.

#include <string>

namespace keilfeld {

struct TStartZoom {
    double Factor = 1.0;
    bool Limited = false;  // the factor asked was larger than the screen allows
};

// largestFitting: the largest factor at which the whole layout fits the window on its
// screen. A limited factor is a whole percentage, so that the line names it exactly.
TStartZoom StartZoom(double asked, double largestFitting);

// One line for standard error when the zoom was limited, else empty.
std::string StartZoomWarning(double asked, const TStartZoom& zoom);

}  // namespace keilfeld
