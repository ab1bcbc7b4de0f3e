#pragma once
// The paint box's canvas: a pen, a current point, lines and single pixels written straight
// into a pixel buffer, clipped to the paint box. What it changes is collected row by row,
// so the window can bring it to the screen at its own pace. No window library is needed: the
// desktop's image canvas and the browser's buffer both draw through this.

#include "scene/color_values.hpp"
#include "scene/dirty_rows.hpp"
#include "scene/pixel_buffer.hpp"

namespace keilfeld {

enum class TPenMode { pmCopy };

struct TPen {
    TColor Color = clBlack;
    TPenMode Mode = TPenMode::pmCopy;
};

// Receives every drawing the canvas makes, in the canvas's coordinates, after the canvas has
// made it: the display copy of the scene repeats them at the screen's resolution.
class TCanvasMirror {
public:
    virtual ~TCanvasMirror() = default;
    // A line as LineTo draws it: from (fromX, fromY), lit, to (toX, toY), left out.
    virtual void Line(int fromX, int fromY, int toX, int toY, TColor color) = 0;
    // A pixel inside the clip, as SetPixel sets it.
    virtual void Pixel(int x, int y, TColor color) = 0;
};

class TCanvas {
public:
    // Draws into source's pixels, touching only those inside clip (buffer coordinates; cut to
    // the buffer as it is now); the canvas's own coordinates have their origin at clip's
    // top-left corner.
    TCanvas(TPixelSource& source, TPixelRect clip);
    TCanvas(const TCanvas&) = delete;
    TCanvas& operator=(const TCanvas&) = delete;

    TPen Pen;
    // Told of every drawing when set; none by default.
    TCanvasMirror* Mirror = nullptr;

    // Makes (x, y) the current point; lights nothing.
    void MoveTo(int x, int y);
    // Lights a 1-pixel line from the current point to (x, y) in the pen's colour: the start
    // pixel lit, the end pixel not, the same pixels whichever way the line runs. Only the
    // part inside the clip is lit, with the pixels the unclipped line lights there.
    // (x, y) becomes the current point.
    void LineTo(int x, int y);
    // Gives exactly that pixel the colour, whatever the pen; nothing outside the clip.
    void SetPixel(int x, int y, TColor color);

    // The area changed since the last call, in buffer coordinates; empty when none.
    TPixelRect TakeDirty() { return dirty_.TakeBounds(); }
    // The same as bands of changed rows, valid until the next drawing.
    std::span<const TPixelRect> TakeDirtyBands() { return dirty_.TakeBands(); }

private:
    TPixelSource& source_;
    TPixelRect clip_;
    int currentX_ = 0, currentY_ = 0;
    TDirtyRows dirty_;
};

}  // namespace keilfeld
