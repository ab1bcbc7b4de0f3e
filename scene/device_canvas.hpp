#pragma once
// The paint box's drawings repeated at the screen's resolution: every line the canvas draws
// is drawn again at device coordinates with one uniform width, and wiped by exactly the same
// device pixels when the canvas erases it. Marks stand for model pixels whose line is not
// known (a picture brought over from another scale); a black line over such a pixel wipes
// its mark, as it wipes the pixel in the model.

#include "scene/canvas.hpp"
#include "scene/device_grid.hpp"
#include "scene/dirty_rows.hpp"
#include "scene/pixel_buffer.hpp"

#include <cstdint>
#include <span>
#include <vector>

namespace keilfeld {

class TDeviceCanvas : public TCanvasMirror {
public:
    // Draws into target (device pixels) for a canvas whose clip is modelClip (model pixels);
    // the canvas's origin is modelClip's top-left corner.
    TDeviceCanvas(TPixelSource& target, TPixelRect modelClip, TDeviceGrid grid);

    void Line(int fromX, int fromY, int toX, int toY, TColor color) override;
    void Pixel(int x, int y, TColor color) override;

    // Marks every pixel of the model's paint box within modelArea (model coordinates; all of
    // it by default) that differs from fixed (the picture without drawings), in its colour.
    // Both are in the target's pixel layout.
    void MarkDrawings(const TPixelBuffer& model, const TPixelBuffer& fixed,
                      TPixelRect modelArea = {0, 0, 1 << 20, 1 << 20});
    // How many device pixels a line or mark may light beyond its model pixel's cell: the
    // stroke is centred within the cell and may be wider than it.
    int Reach() const { return width_ / 2 + 1; }
    // Forgets the marks of the model pixels in area (model coordinates), which a repaint wiped.
    void ForgetMarks(TPixelRect modelArea);

    // The device area changed since the last call; empty when none.
    TPixelRect TakeDirty() { return dirty_.TakeBounds(); }
    // The same as bands of changed rows, valid until the next drawing.
    std::span<const TPixelRect> TakeDirtyBands() { return dirty_.TakeBands(); }

private:
    // A mark centred on model pixel (x, y), in a pixel value of the target's layout.
    void Stamp(const TPixelBuffer& pixels, int x, int y, std::uint32_t pixel);
    // Fills what of the rectangle lies in the clip; returns that part.
    TPixelRect Fill(const TPixelBuffer& pixels, TPixelRect area, std::uint32_t pixel);
    void WipeMarksAlong(const TPixelBuffer& pixels, int fromX, int fromY, int toX, int toY);
    // The model pixel's mark, (x, y) in the canvas's coordinates.
    std::uint8_t& MarkAt(int x, int y) { return marks_[static_cast<std::size_t>(y) * modelClip_.Width + x]; }
    // The part of a model area (model coordinates) within the clip, in the canvas's coordinates.
    TPixelRect ClipArea(TPixelRect modelArea) const;

    TPixelSource& target_;
    TPixelRect modelClip_;
    TDeviceGrid grid_;
    TPixelRect deviceClip_;
    int width_;
    std::vector<std::uint8_t> marks_;  // one per model pixel of the clip
    long long markCount_ = 0;
    TDirtyRows dirty_;
};

}  // namespace keilfeld
