#pragma once
// What the front ends draw for the ruler, in the scene's layout pixels: the tape, a short cap
// across each end, a tick every 10 pixels along it (every 50th a longer one), and its reading
// beside the middle. The window and the page scale these lines to their zoom and draw them over
// the scene, so that both show the same tape.

#include "scene/ruler.hpp"

#include <optional>
#include <string>
#include <vector>

namespace keilfeld {

struct TRulerLine {
    TScenePoint From, To;
    bool operator==(const TRulerLine&) const = default;
};

inline constexpr double RulerTickSpacing = 10;
inline constexpr double RulerCapHalfLength = 8;
inline constexpr double RulerTickLength = 4;
inline constexpr double RulerLongTickLength = 7;
// The reading's anchor: this far from the tape's middle, on the side above it (for an upright
// tape the left), so that a tape along the screen reads above the fringes.
inline constexpr double RulerLabelDistance = 14;

struct TRulerMarks {
    TRulerLine Tape;
    std::vector<TRulerLine> Caps;   // two, none for a tape of no length
    std::vector<TRulerLine> Ticks;  // from end A, on the same side as the label
    TScenePoint LabelAnchor;        // the middle of the reading's box
    std::string Label;              // RulerLengthText
};

TRulerMarks RulerMarksOf(const TRuler& ruler, std::optional<double> wavelength);

}  // namespace keilfeld
