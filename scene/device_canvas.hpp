#pragma once
// The paint box's drawings repeated at the screen's resolution: every line the canvas draws
// is drawn again at device coordinates with one uniform width, and wiped by exactly the same
// device pixels when the canvas erases it. Marks stand for model pixels whose line is not
// known (a picture brought over from another scale); a black line over such a pixel wipes
// its mark, as it wipes the pixel in the model.

#include "canvas.hpp"
#include "colors.hpp"
#include "device_grid.hpp"
#include "dirty_rows.hpp"
#include "image_canvas.hpp"

#include <QImage>
#include <QRect>
#include <QRegion>

#include <cstdint>
#include <vector>

namespace keilfeld {

class TDeviceCanvas : public TCanvasMirror {
public:
    // Draws into image (device pixels) for a canvas whose clip is modelClip (model pixels);
    // the canvas's origin is modelClip's top-left corner.
    TDeviceCanvas(QImage& image, QRect modelClip, TDeviceGrid grid);

    void Line(int fromX, int fromY, int toX, int toY, TColor color) override;
    void Pixel(int x, int y, TColor color) override;

    // Marks every pixel of the model's paint box within modelArea (image coordinates; all of
    // it by default) that differs from fixed (the picture without drawings), in its colour.
    void MarkDrawings(const QImage& model, const QImage& fixed, QRect modelArea = QRect(0, 0, 1 << 20, 1 << 20));
    // How many device pixels a line or mark may light beyond its model pixel's cell: the
    // stroke is centred within the cell and may be wider than it.
    int Reach() const { return width_ / 2 + 1; }
    // Forgets the marks of the model pixels in area (image coordinates), which a repaint wiped.
    void ForgetMarks(QRect modelArea);

    // The device area changed since the last call; empty when none.
    QRect TakeDirty() { return ToQRect(dirty_.TakeBounds()); }
    // The same as bands of changed rows.
    QRegion TakeDirtyRegion() { return ToQRegion(dirty_.TakeBands()); }

private:
    void Stamp(int x, int y, TColor color);  // a mark centred on model pixel (x, y)
    // Fills what of the rectangle lies in the clip; returns that part.
    QRect Fill(int column, int row, int width, int height, QRgb rgb);
    void WipeMarksAlong(int fromX, int fromY, int toX, int toY);

    QImage& image_;
    QRect modelClip_;
    TDeviceGrid grid_;
    QRect deviceClip_;
    int width_;
    std::vector<std::uint8_t> marks_;  // one per model pixel of the clip
    long long markCount_ = 0;
    TDirtyRows dirty_;
};

}  // namespace keilfeld
