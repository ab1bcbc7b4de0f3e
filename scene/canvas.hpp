#pragma once
// The paint box's canvas: a pen, a current point, lines and single pixels written straight
// into an RGB32 image, clipped to the paint box. What it changes is collected row by row,
// so the window can bring it to the screen at its own pace.

#include "colors.hpp"
#include "dirty_rows.hpp"

#include <QImage>
#include <QRect>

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
    // Draws into image, touching only the pixels inside clip (image coordinates); the
    // canvas's own coordinates have their origin at clip's top-left corner.
    TCanvas(QImage& image, QRect clip);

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

    // The area changed since the last call, in image coordinates; empty when none.
    QRect TakeDirty() { return dirty_.TakeBounds(); }
    // The same as bands of changed rows.
    QRegion TakeDirtyRegion() { return dirty_.TakeRegion(); }

private:
    QImage& image_;
    QRect clip_;
    int currentX_ = 0, currentY_ = 0;
    TDirtyRows dirty_;
};

}  // namespace keilfeld
