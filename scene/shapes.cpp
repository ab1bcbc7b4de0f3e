#include "scene/shapes.hpp"

#include "scene/pixel_image.hpp"

#include <algorithm>
#include <cmath>

namespace keilfeld {

namespace {
// The classic desktop's 3D colours: a raised bevel is lit on top and left.
constexpr TColor BevelHighlight = clWhite;
constexpr TColor BevelShadow = 0xA0A0A0;

// A disc in a square of side s: the pixels whose centres lie within it.
bool InDisc(int i, int j, int s)
{
    if (i < 0 || j < 0 || i >= s || j >= s)
        return false;
    const long long u = 2 * i + 1 - s, v = 2 * j + 1 - s;
    return u * u + v * v <= static_cast<long long>(s) * s;
}
}  // namespace

void PaintShape(TPixelSource& target, const TShapeSpec& shape, const TDeviceGrid& grid)
{
    TPixelRect box = shape.Bounds;
    if (shape.Kind == TShapeKind::stCircle) {
        // A circle takes the largest square centred in the bounds.
        const int side = std::min(box.Width, box.Height);
        box = {box.Left + (box.Width - side) / 2, box.Top + (box.Height - side) / 2, side, side};
    }
    // Sizes scale as a whole, so equal shapes stay equal on screen; the outline is one line width.
    const auto scaled = [&](int length) { return std::max(1, static_cast<int>(std::lround(length * grid.Scale))); };
    box = {grid.Edge(box.Left), grid.Edge(box.Top), scaled(box.Width), scaled(box.Height)};
    const TPixelBuffer pixels = target.Pixels();
    const std::uint32_t pen = target.PixelOf(shape.PenColor);
    const bool filled = shape.Brush.has_value();
    const std::uint32_t brush = filled ? target.PixelOf(*shape.Brush) : 0;
    const int line = grid.LineWidth();
    const int w = box.Width, h = box.Height;
    for (int j = 0; j < h; ++j)
        for (int i = 0; i < w; ++i) {
            const int x = box.Left + i, y = box.Top + j;
            if (x < 0 || y < 0 || x >= pixels.Width || y >= pixels.Height)
                continue;
            bool edge;
            if (shape.Kind == TShapeKind::stCircle) {
                if (!InDisc(i, j, w))
                    continue;
                // The disc is convex: a step of the pen's width that leaves it lies on the outline.
                edge = !InDisc(i - line, j, w) || !InDisc(i + line, j, w) || !InDisc(i, j - line, w) ||
                       !InDisc(i, j + line, w);
            } else {
                edge = i < line || j < line || i >= w - line || j >= h - line;
            }
            if (edge)
                pixels.Row(y)[x] = pen;
            else if (filled)
                pixels.Row(y)[x] = brush;
        }
}

void PaintPanelBackground(TPixelSource& target, TColor color, const TDeviceGrid& grid)
{
    const TPixelBuffer pixels = target.Pixels();
    const int band = grid.LineWidth();
    const int width = pixels.Width, height = pixels.Height;
    FillPixels(pixels, {0, 0, width, height}, target.PixelOf(color));
    // Lit edges first; the shadow then takes the top-right and bottom-left corners.
    FillPixels(pixels, {0, 0, width, band}, target.PixelOf(BevelHighlight));
    FillPixels(pixels, {0, 0, band, height}, target.PixelOf(BevelHighlight));
    FillPixels(pixels, {width - band, 0, band, height}, target.PixelOf(BevelShadow));
    FillPixels(pixels, {0, height - band, width, band}, target.PixelOf(BevelShadow));
}

}  // namespace keilfeld
