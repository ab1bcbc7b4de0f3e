/*
 * Writes pixels and lines into a pixel source's buffer, shifting them from the paint box's
 * coordinates to the buffer's. SetPixel and LineTo record their changes in dirty_ and then pass
 * the call on to Mirror.
 */
#include "scene/canvas.hpp"

#include "scene/line_walk.hpp"

#include <algorithm>
#include <climits>
#include <cstdint>

namespace keilfeld {

TCanvas::TCanvas(TPixelSource& source, TPixelRect clip) : source_(source), dirty_(source.Pixels().Height)
{
    const TPixelBuffer buffer = source.Pixels();
    // Cut once here, so the drawing methods test against the clip alone; the buffer must not
    // shrink afterwards.
    clip_ = clip.Intersected({0, 0, buffer.Width, buffer.Height});
}

void TCanvas::MoveTo(int x, int y)
{
    currentX_ = x;
    currentY_ = y;
}

void TCanvas::SetPixel(int x, int y, TColor color)
{
    if (x < 0 || y < 0 || x >= clip_.Width || y >= clip_.Height)
        return;
    const int column = clip_.Left + x;
    const int row = clip_.Top + y;
    source_.Pixels().Row(row)[column] = source_.PixelOf(color);
    dirty_.Add({column, row, 1, 1});
    if (Mirror)
        Mirror->Pixel(x, y, color);
}

void TCanvas::LineTo(int x, int y)
{
    const int startX = currentX_, startY = currentY_;
    currentX_ = x;
    currentY_ = y;

    const TPixelBuffer buffer = source_.Pixels();
    const std::uint32_t pixel = source_.PixelOf(Pen.Color);
    const int left = clip_.Left, top = clip_.Top;
    int minColumn = INT_MAX, maxColumn = INT_MIN, minRow = INT_MAX, maxRow = INT_MIN;
    WalkLine(startX, startY, x, y, clip_.Width, clip_.Height, [&](int px, int py) {
        const int column = left + px, row = top + py;
        buffer.Row(row)[column] = pixel;
        minColumn = std::min(minColumn, column);
        maxColumn = std::max(maxColumn, column);
        minRow = std::min(minRow, row);
        maxRow = std::max(maxRow, row);
    });
    // The extremes stay inverted when the line lit nothing. Columns are inclusive: 0 to 9 give a
    // width of 10.
    if (minColumn <= maxColumn)
        dirty_.Add({minColumn, minRow, maxColumn - minColumn + 1, maxRow - minRow + 1});
    // The mirror gets the unclipped end points, even if no model pixel was lit.
    if (Mirror)
        Mirror->Line(startX, startY, x, y, Pen.Color);
}

}  // namespace keilfeld
