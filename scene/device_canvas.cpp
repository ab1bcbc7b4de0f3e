/*
 * Repeats the model canvas's lines and pixels in device pixels, cut to the paint box's device
 * area. Lines are computed afresh from their end points, while single pixels and marks become
 * square stamps. marks_ is shared state: MarkDrawings sets it, and black drawings and ForgetMarks
 * clear it. markCount_ must equal the number of set marks, because Line relies on zero to skip the
 * search for marks to wipe.
 */
#include "scene/device_canvas.hpp"

#include "scene/line_walk.hpp"
#include "scene/pixel_image.hpp"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace keilfeld {

namespace {
TPixelRect BufferRect(const TPixelBuffer& pixels) { return {0, 0, pixels.Width, pixels.Height}; }
}  // namespace

// marks_ gets one byte per pixel of modelClip as passed in, so modelClip must match the clip of
// the canvas that is mirrored.
TDeviceCanvas::TDeviceCanvas(TPixelSource& target, TPixelRect modelClip, TDeviceGrid grid)
    : target_(target),
      modelClip_(modelClip),
      grid_(grid),
      deviceClip_(grid.DeviceRect(modelClip).Intersected(BufferRect(target.Pixels()))),
      width_(grid.DrawingWidth()),
      marks_(static_cast<std::size_t>(modelClip.Width) * modelClip.Height, 0),
      dirty_(target.Pixels().Height)
{
}

TPixelRect TDeviceCanvas::Fill(const TPixelBuffer& pixels, TPixelRect area, std::uint32_t pixel)
{
    area = area.Intersected(deviceClip_);
    FillPixels(pixels, area, pixel);
    return area;
}

void TDeviceCanvas::Stamp(const TPixelBuffer& pixels, int x, int y, std::uint32_t pixel)
{
    // At scale 1.5 the width is 2. Model column 0 has its centre at 0.75, so its stamp starts at
    // floor(0.75 - 1 + 0.5) = 0 and covers device columns 0 and 1, although the cell is column 0
    // alone.
    const int column = TDeviceGrid::StampStart(grid_.Center(modelClip_.Left + x), width_);
    const int row = TDeviceGrid::StampStart(grid_.Center(modelClip_.Top + y), width_);
    dirty_.Add(Fill(pixels, {column, row, width_, width_}, pixel));
}

// The device line runs between the centres of its end pixels' cells, width_ pixels across
// its minor axis, and covers the cells along its major axis from the start cell to the end
// cell, leaving out the end cell as the canvas leaves out the end pixel. Its geometry is
// computed from the end with the smaller major coordinate, so both directions light the
// same pixels outside the two end cells.
void TDeviceCanvas::Line(int fromX, int fromY, int toX, int toY, TColor color)
{
    const TPixelBuffer pixels = target_.Pixels();
    // Black is the erasing colour. A mark's square can stick out beside the device line's stroke,
    // so the line alone might leave part of it standing.
    if (color == clBlack && markCount_ > 0)
        WipeMarksAlong(pixels, fromX, fromY, toX, toY);
    const long long dx = static_cast<long long>(toX) - fromX, dy = static_cast<long long>(toY) - fromY;
    // A line without length lights nothing, and would divide by zero in the slope below.
    if (dx == 0 && dy == 0)
        return;
    // The longer extent becomes the major axis, with x winning a tie. The centres along it
    // therefore differ, and the slope stays between -1 and 1.
    const bool xMajor = std::llabs(dx) >= std::llabs(dy);
    const int originMajor = xMajor ? modelClip_.Left : modelClip_.Top;
    const int originMinor = xMajor ? modelClip_.Top : modelClip_.Left;
    int fromMajor = (xMajor ? fromX : fromY) + originMajor, fromMinor = (xMajor ? fromY : fromX) + originMinor;
    int toMajor = (xMajor ? toX : toY) + originMajor, toMinor = (xMajor ? toY : toX) + originMinor;
    const bool endIsHigh = toMajor > fromMajor;
    if (!endIsHigh) {
        std::swap(fromMajor, toMajor);
        std::swap(fromMinor, toMinor);
    }
    // Now from is the low end, to the high end.
    const double lowCenter = grid_.Center(fromMajor), highCenter = grid_.Center(toMajor);
    const double lowMinor = grid_.Center(fromMinor), highMinor = grid_.Center(toMinor);
    const double slope = (highMinor - lowMinor) / (highCenter - lowCenter);
    // At scale 2, a line from model column 3 to 6 covers device columns 6 to 11; run from 6 to 3
    // it covers 8 to 13. Each way the end cell stays unlit.
    const int first = endIsHigh ? grid_.Edge(fromMajor) : grid_.Edge(fromMajor + 1);
    const int last = endIsHigh ? grid_.Edge(toMajor) : grid_.Edge(toMajor + 1);  // exclusive

    // Only the part within the clip can light pixels; a line may reach far beyond it. The
    // loop writes the pixels itself: it runs for every device pixel of every line drawn.
    const int clipFirst = xMajor ? deviceClip_.Left : deviceClip_.Top;
    const int clipLast = xMajor ? deviceClip_.Right() : deviceClip_.Bottom();
    const int minorFirst = xMajor ? deviceClip_.Top : deviceClip_.Left;
    const int minorLast = xMajor ? deviceClip_.Bottom() : deviceClip_.Right();
    const std::uint32_t pixel = target_.PixelOf(color);
    // Started inverted, so that a line wholly outside the clip is recognised after the loop.
    int litMajorFirst = clipLast, litMajorLast = clipFirst, litMinorFirst = minorLast, litMinorLast = minorFirst;
    for (int m = std::max(first, clipFirst), end = std::min(last, clipLast); m < end; ++m) {
        // The device pixel's centre, held between the centres of the two end cells so that the
        // outer halves of those cells don't carry the slope on past the end points.
        const double along = std::clamp(m + 0.5, lowCenter, highCenter);
        const int minor = TDeviceGrid::StampStart(lowMinor + slope * (along - lowCenter), width_);
        const int from = std::max(minor, minorFirst), to = std::min(minor + width_, minorLast);
        if (from >= to)
            continue;
        if (xMajor)
            for (int row = from; row < to; ++row)
                pixels.Row(row)[m] = pixel;
        else
            std::fill(pixels.Row(m) + from, pixels.Row(m) + to, pixel);
        litMajorFirst = std::min(litMajorFirst, m);
        litMajorLast = m + 1;
        litMinorFirst = std::min(litMinorFirst, from);
        litMinorLast = std::max(litMinorLast, to);
    }
    if (litMajorFirst >= litMajorLast)
        return;
    dirty_.Add(
        xMajor ? TPixelRect{litMajorFirst, litMinorFirst, litMajorLast - litMajorFirst, litMinorLast - litMinorFirst}
               : TPixelRect{litMinorFirst, litMajorFirst, litMinorLast - litMinorFirst, litMajorLast - litMajorFirst});
}

void TDeviceCanvas::Pixel(int x, int y, TColor color)
{
    // MarkAt checks no bounds; TCanvas::SetPixel calls the mirror only for pixels inside its clip.
    std::uint8_t& mark = MarkAt(x, y);
    if (color == clBlack && mark) {
        mark = 0;
        --markCount_;
    }
    Stamp(target_.Pixels(), x, y, target_.PixelOf(color));
}

void TDeviceCanvas::WipeMarksAlong(const TPixelBuffer& pixels, int fromX, int fromY, int toX, int toY)
{
    const std::uint32_t black = target_.PixelOf(clBlack);
    // This is the same walk that TCanvas::LineTo makes, so the marks wiped are those whose model
    // pixels the black line has erased.
    WalkLine(fromX, fromY, toX, toY, modelClip_.Width, modelClip_.Height, [&](int x, int y) {
        std::uint8_t& mark = MarkAt(x, y);
        if (mark) {
            mark = 0;
            --markCount_;
            Stamp(pixels, x, y, black);
        }
    });
}

TPixelRect TDeviceCanvas::ClipArea(TPixelRect modelArea) const
{
    // Clipping comes after the shift to canvas coordinates; it also cuts MarkDrawings' huge
    // default area down to the paint box.
    const TPixelRect inCanvas{modelArea.Left - modelClip_.Left, modelArea.Top - modelClip_.Top, modelArea.Width,
                              modelArea.Height};
    return inCanvas.Intersected({0, 0, modelClip_.Width, modelClip_.Height});
}

void TDeviceCanvas::MarkDrawings(const TPixelBuffer& model, const TPixelBuffer& fixed, TPixelRect modelArea)
{
    const TPixelBuffer pixels = target_.Pixels();
    const TPixelRect area = ClipArea(modelArea);
    for (int y = area.Top; y < area.Bottom(); ++y) {
        // Offset by the clip's left edge, so x is a canvas column here as in MarkAt.
        const std::uint32_t* drawn = model.Row(modelClip_.Top + y) + modelClip_.Left;
        const std::uint32_t* bare = fixed.Row(modelClip_.Top + y) + modelClip_.Left;
        for (int x = area.Left; x < area.Right(); ++x) {
            if (drawn[x] == bare[x])
                continue;
            std::uint8_t& mark = MarkAt(x, y);
            // Counted only when newly set, but stamped below in either case: a repaint may have
            // wiped part of the stamp of a pixel still marked.
            if (!mark) {
                mark = 1;
                ++markCount_;
            }
            Stamp(pixels, x, y, drawn[x]);
        }
    }
}

// Clears the bookkeeping alone; the device pixels stay as they are, and TDisplayCopy copies the
// fixed picture over them itself.
void TDeviceCanvas::ForgetMarks(TPixelRect modelArea)
{
    const TPixelRect area = ClipArea(modelArea);
    if (markCount_ == 0 || area.IsEmpty())
        return;
    for (int y = area.Top; y < area.Bottom(); ++y)
        for (int x = area.Left; x < area.Right(); ++x) {
            std::uint8_t& mark = MarkAt(x, y);
            // A mark is 0 or 1, so subtracting it keeps the count right without a test.
            markCount_ -= mark;
            mark = 0;
        }
}

}  // namespace keilfeld
