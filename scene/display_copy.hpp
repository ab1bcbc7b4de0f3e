#pragma once
// The scene's picture at the screen's resolution, beside the model picture the run draws on:
// the fixed elements painted at that resolution (by the owner, who has the fonts), every
// drawing of the model's canvas repeated by a device canvas, every repaint of the model
// repeated from the fixed picture. Both front ends keep one: the desktop shows it through an
// image over the same pixels, the browser puts its pixels on the page's canvas.

#include "scene/canvas.hpp"
#include "scene/device_canvas.hpp"
#include "scene/device_grid.hpp"
#include "scene/pixel_buffer.hpp"
#include "scene/pixel_image.hpp"

#include <span>

namespace keilfeld {

class TDisplayCopy {
public:
    // For a model picture of modelWidth x modelHeight whose canvas draws within paintBox,
    // shown at grid's scale; pixels in format's layout, the model's too.
    TDisplayCopy(TDeviceGrid grid, int modelWidth, int modelHeight, TPixelRect paintBox, TPixelFormat format);
    TDisplayCopy(const TDisplayCopy&) = delete;
    TDisplayCopy& operator=(const TDisplayCopy&) = delete;

    const TDeviceGrid& Grid() const { return grid_; }
    // The fixed elements at the display's resolution, for the owner to paint; they take effect
    // where the model is repainted, and everywhere at ShowModel.
    TPixelImage& Fixed() { return fixed_; }
    // Shows the fixed picture with the model's drawings over it (model against modelFixed,
    // its picture without drawings) as marks.
    void ShowModel(const TPixelBuffer& model, const TPixelBuffer& modelFixed);
    // Repeats the model canvas's drawings; set it as the canvas's mirror.
    TCanvasMirror& Mirror() { return canvas_; }
    // The model's area (model pixels) was repainted from its fixed picture: here as well. The
    // drawings around it whose strokes reached into the wiped device pixels come back as marks.
    void Repaint(TPixelRect modelArea, const TPixelBuffer& model, const TPixelBuffer& modelFixed);

    const TPixelImage& Image() const { return image_; }
    // The area changed since the last take; empty when none.
    TPixelRect TakeDirty();
    // The drawings since the last take as bands of changed rows, valid until the next drawing,
    // and the area repainted, which is rare and shown as a rectangle of its own.
    std::span<const TPixelRect> TakeDrawnBands() { return canvas_.TakeDirtyBands(); }
    TPixelRect TakeRepainted();

private:
    TDeviceGrid grid_;
    TPixelImage image_;
    TPixelImage fixed_;
    TDeviceCanvas canvas_;
    TPixelRect repainted_;
};

}  // namespace keilfeld
