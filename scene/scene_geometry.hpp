#pragma once
// Where the scene's parts lie, in the scene panel's pixels: the one place for these numbers.
// The window, the trace tool and the page's core take them from here; the page's script gets
// them from the core.

#include "scene/pixel_buffer.hpp"

namespace keilfeld {

inline constexpr int SceneWidth = 600;
inline constexpr int SceneHeight = 710;
inline constexpr TPixelRect SceneRect{0, 0, SceneWidth, SceneHeight};
// PaintBox1, on which the run draws; the observation screen's bar lies below it.
inline constexpr TPixelRect ScenePaintBox{0, 0, SceneWidth, 703};

// The fringes: the inside of the screen bar (its outline stays), the strip above it with the
// curve, the rows the caption may take (the strip and, where the curve fills it, a little
// above), and all of these together, all that the fringes paint.
inline constexpr TPixelRect FringeBarRect{9, ScenePaintBox.Bottom(), 583, 7};
inline constexpr TPixelRect FringeCurveRect{0, 650, SceneWidth, 52};
inline constexpr TPixelRect FringeCaptionRegion{0, 630, SceneWidth, FringeCurveRect.Bottom() - 630};
inline constexpr TPixelRect FringeOverlayRect{0, 630, SceneWidth, SceneHeight - 630};
// The curve's row for intensity 0 (the screen's edge is two rows lower) and its height for
// the two beams' brightest.
inline constexpr int FringeCurveBaseRow = 700;
inline constexpr int FringeCurveHeight = 46;
// The caption's usual top left corner, where the curve leaves room for it
// (fringe_layout.hpp moves it where the curve does not), and the room it keeps around it.
inline constexpr int FringeCaptionLeft = 12;
inline constexpr int FringeCaptionTop = 680;
inline constexpr int FringeCaptionGap = 3;
// The label "Beobachtungsschirm" in the curve's strip, as the layout's font sizes it.
inline constexpr TPixelRect ScreenLabelRect{456, 680, 135, 15};

}  // namespace keilfeld
