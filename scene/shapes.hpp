#pragma once
// The shapes a panel paints itself and its raised background, drawn into plain pixels at any
// display scale: both front ends paint them the same way, with no window library.

#include "scene/color_values.hpp"
#include "scene/device_grid.hpp"
#include "scene/pixel_buffer.hpp"

#include <optional>

namespace keilfeld {

enum class TShapeKind { stRectangle, stCircle };

struct TShapeSpec {
    const char* Name;
    TShapeKind Kind;
    TPixelRect Bounds;            // in the panel's coordinates
    std::optional<TColor> Brush;  // none: outline only
    TColor PenColor;              // outline, 1 px, inside Bounds
};

// The identity grid paints the layout's own pixels, any other the same shape at the screen's
// resolution, its outline one line width.
void PaintShape(TPixelSource& target, const TShapeSpec& shape, const TDeviceGrid& grid = {});

// A panel's background: its colour and its raised bevel, 1 px wide at scale 1.
void PaintPanelBackground(TPixelSource& target, TColor color, const TDeviceGrid& grid = {});

}  // namespace keilfeld
