#pragma once
// The scene panel's picture without a window library: the model the run draws on (the paint
// box's canvas over it), its fixed picture with the charge signs shown and blanked, and at a
// display scale other than 1 the display copy at the screen's resolution. What needs fonts,
// the fixed elements' captions, the front end paints through its TSceneFixedPainter: the
// desktop with Qt, the page with pictures made at build time and captions drawn by the browser.

#include "scene/canvas.hpp"
#include "scene/device_grid.hpp"
#include "scene/display_copy.hpp"
#include "scene/pixel_image.hpp"

#include <functional>
#include <memory>
#include <span>
#include <utility>

namespace keilfeld {

class TSceneFixedPainter {
public:
    virtual ~TSceneFixedPainter() = default;
    // Paints the panel's background and fixed elements over the whole of target, whose pixels
    // lie on grid; the charge signs shown or blanked.
    virtual void PaintFixed(TPixelImage& target, const TDeviceGrid& grid, bool signsShown) = 0;
    // The model's areas that differ between the signs shown and blanked.
    virtual std::span<const TPixelRect> SignAreas() const = 0;
};

class TScenePicture {
public:
    TScenePicture(TPixelFormat format, std::unique_ptr<TSceneFixedPainter> painter);
    // The canvas draws into this object's own pixels.
    TScenePicture(const TScenePicture&) = delete;
    TScenePicture& operator=(const TScenePicture&) = delete;

    // The model picture: what the run has drawn over the fixed picture.
    TPixelImage& Model() { return model_; }
    const TPixelImage& Model() const { return model_; }
    // The fixed picture as it stands now: nothing drawn.
    const TPixelImage& Fixed() const { return signsShown_ ? fixedShown_ : fixedBlank_; }
    TSceneFixedPainter& Painter() { return *painter_; }

    // PaintBox1's canvas, handed out to draw on.
    TCanvas& Canvas()
    {
        NotifyChange();
        return canvas_;
    }
    // Called whenever the picture is about to change (the canvas handed out, a repaint, a new
    // display scale), so that a screen can wake up for it instead of watching all the time.
    void SetChangeObserver(std::function<void()> observer) { changeObserver_ = std::move(observer); }

    // Repaints the background and the fixed elements over area, wiping every drawing there.
    void Repaint(TPixelRect area);
    void Repaint();
    // The charge signs shown (a voltage is set) or blanked (at 0 V): their areas repainted.
    void SetSignsShown(bool shown);
    bool SignsShown() const { return signsShown_; }

    // Model area changed since the last call (drawings and repaints).
    TPixelRect TakeDirty();
    // The same apart: the drawings as bands of changed rows (valid until the next drawing),
    // and the area repainted, which is rare.
    std::span<const TPixelRect> TakeDrawnBands() { return canvas_.TakeDirtyBands(); }
    TPixelRect TakeRepainted() { return std::exchange(dirty_, {}); }

    // The scale of the display copy (zoom times device pixel ratio). A new scale builds the
    // copy afresh from the model: fixed elements at the new resolution, drawings as marks.
    // Throws std::bad_alloc where the copy does not fit into memory; the model stays shown.
    void SetDisplayScale(double scale);
    const TDeviceGrid& DisplayGrid() const { return grid_; }
    // None at scale 1.
    TDisplayCopy* DisplayCopy() { return display_.get(); }
    const TDisplayCopy* DisplayCopy() const { return display_.get(); }
    // The display copy's fixed picture painted again (the front end's captions changed) and
    // shown with the model's drawings over it.
    void RepaintDisplayFixed();
    // Everything counts as changed, for a screen that shows the whole picture again.
    void MarkAllChanged();
    // What the screen shows: the model at scale 1, else the display copy; in the light view
    // their light picture, made from them as the areas changed are taken.
    const TPixelImage& Shown() const { return light_ ? *light_ : Dark(); }
    // Area of Shown() changed since the last call; takes the model's too.
    TPixelRect TakeShownDirty();
    // The same apart, as TakeDrawnBands and TakeRepainted give them for Shown().
    std::span<const TPixelRect> TakeShownBands();
    TPixelRect TakeShownRepainted();

    // "Helle Darstellung": what is shown is the light view of the dark picture (light_view.hpp),
    // the model and its display copy unchanged. Everything counts as changed. Throws
    // std::bad_alloc where the light picture does not fit; the dark one stays shown.
    void SetLightView(bool light);
    bool LightView() const { return light_ != nullptr; }
    // Shown() made current everywhere, for a reader that takes no changed areas (a copy).
    const TPixelImage& ShownNow();

private:
    void NotifyChange()
    {
        if (changeObserver_)
            changeObserver_();
    }
    const TPixelImage& Dark() const { return display_ ? display_->Image() : model_; }
    // The light picture made anew where the dark one changed; area in Shown()'s pixels.
    void PaintLight(TPixelRect area);
    void MakeLight();

    TPixelFormat format_;
    std::unique_ptr<TSceneFixedPainter> painter_;
    TPixelImage model_;
    TPixelImage fixedShown_, fixedBlank_;
    bool signsShown_ = true;
    TCanvas canvas_;
    TPixelRect dirty_;
    TDeviceGrid grid_;
    std::unique_ptr<TDisplayCopy> display_;  // none at scale 1
    std::unique_ptr<TPixelImage> light_;     // none in the dark view
    std::function<void()> changeObserver_;
};

// A painter for a run that needs no picture: the panel black, nothing on it, no fonts.
class TBlackScenePainter final : public TSceneFixedPainter {
public:
    void PaintFixed(TPixelImage& target, const TDeviceGrid& grid, bool signsShown) override;
    std::span<const TPixelRect> SignAreas() const override { return {}; }
};

}  // namespace keilfeld
