/*
 * Keeps the scene as a model picture at layout size, over a fixed background stored with and
 * without the charge signs. A change reaches the model first and then, at another display scale, a
 * scaled display copy; both gather the areas they touched. The light view is a recoloured copy of
 * whichever dark picture is shown, and is brought up to date only when a caller takes the changed
 * areas or asks for the picture. NotifyChange runs before the pixels are altered.
 */
#include "scene/scene_picture.hpp"

#include "scene/light_view.hpp"
#include "scene/scene_geometry.hpp"

#include <utility>

namespace keilfeld {

TScenePicture::TScenePicture(TPixelFormat format, std::unique_ptr<TSceneFixedPainter> painter)
    : format_(format),
      painter_(std::move(painter)),
      model_(SceneWidth, SceneHeight, format),
      fixedShown_(SceneWidth, SceneHeight, format),
      fixedBlank_(SceneWidth, SceneHeight, format),
      canvas_(model_, ScenePaintBox)
{
    // Both states kept, so that the signs' change is a copy of pixels.
    painter_->PaintFixed(fixedShown_, TDeviceGrid{}, true);
    painter_->PaintFixed(fixedBlank_, TDeviceGrid{}, false);
    CopyPixels(model_.Buffer(), Fixed().Buffer(), SceneRect);
}

// Puts the fixed picture back over the area, in layout pixels, wiping what was drawn there. The
// model is restored before the display copy, which is given its pixels.
void TScenePicture::Repaint(TPixelRect area)
{
    area = area.Intersected(SceneRect);
    if (area.IsEmpty())
        return;
    NotifyChange();
    CopyPixels(model_.Buffer(), Fixed().Buffer(), area);
    dirty_ = dirty_.United(area);
    if (display_)
        display_->Repaint(area, model_.Buffer(), Fixed().Buffer());
}

void TScenePicture::Repaint() { Repaint(SceneRect); }

void TScenePicture::SetSignsShown(bool shown)
{
    if (shown == signsShown_)
        return;
    signsShown_ = shown;
    // The display copy has a single fixed picture, so it is painted anew for the new state, and
    // before the loop, whose repaints read from it.
    if (display_)
        painter_->PaintFixed(display_->Fixed(), grid_, signsShown_);
    for (const TPixelRect& area : painter_->SignAreas())
        Repaint(area);
}

// Joins the areas changed here with those the canvas drew; taking them empties the record, so each
// change is reported once.
TPixelRect TScenePicture::TakeDirty()
{
    const TPixelRect dirty = dirty_.United(canvas_.TakeDirty());
    dirty_ = {};
    return dirty;
}

void TScenePicture::SetDisplayScale(double scale)
{
    if (scale == grid_.Scale)
        return;
    NotifyChange();
    // The mirror belongs to the display copy, so the canvas must let go of it before the copy is
    // destroyed.
    canvas_.Mirror = nullptr;
    display_.reset();
    grid_ = TDeviceGrid{scale};
    dirty_ = SceneRect;
    if (grid_.IsIdentity()) {
        MakeLight();
        return;
    }
    try {
        display_ = std::make_unique<TDisplayCopy>(grid_, SceneWidth, SceneHeight, ScenePaintBox, format_);
    } catch (...) {
        // If the copy cannot be made, the picture falls back to the default grid with a light view
        // of matching size, and the caller still gets the exception.
        grid_ = TDeviceGrid{};
        MakeLight();
        throw;
    }
    // The copy gets its background and the model's present pixels before the canvas starts to draw
    // into it as well.
    RepaintDisplayFixed();
    canvas_.Mirror = &display_->Mirror();
    MakeLight();
}

void TScenePicture::RepaintDisplayFixed()
{
    if (!display_)
        return;
    NotifyChange();
    painter_->PaintFixed(display_->Fixed(), grid_, signsShown_);
    display_->ShowModel(model_.Buffer(), Fixed().Buffer());
}

void TScenePicture::MarkAllChanged()
{
    NotifyChange();
    dirty_ = SceneRect;
    if (display_)
        display_->ShowModel(model_.Buffer(), Fixed().Buffer());
}

TPixelRect TScenePicture::TakeShownDirty()
{
    // Taken even when the display copy supplies the answer, so that the model's areas do not pile
    // up until the scale changes back.
    const TPixelRect model = TakeDirty();
    const TPixelRect shown = display_ ? display_->TakeDirty() : model;
    PaintLight(shown);
    return shown;
}

std::span<const TPixelRect> TScenePicture::TakeShownBands()
{
    if (display_)
        TakeDirty();
    const std::span<const TPixelRect> bands = display_ ? display_->TakeDrawnBands() : TakeDrawnBands();
    for (const TPixelRect& band : bands)
        PaintLight(band);
    return bands;
}

TPixelRect TScenePicture::TakeShownRepainted()
{
    const TPixelRect repainted = display_ ? display_->TakeRepainted() : TakeRepainted();
    PaintLight(repainted);
    return repainted;
}

// The light picture takes its size from the dark one and is filled whole at once; afterwards
// everything counts as changed, since every shown pixel may differ.
void TScenePicture::SetLightView(bool light)
{
    if (light == LightView())
        return;
    NotifyChange();
    light_.reset();
    if (light) {
        const TPixelImage& dark = Dark();
        light_ = std::make_unique<TPixelImage>(dark.Width(), dark.Height(), format_);
        PaintLight(light_->Rect());
    }
    MarkAllChanged();
}

// Recolours the whole picture, so it is current even with changes not yet taken, and leaves their
// record as it is.
const TPixelImage& TScenePicture::ShownNow()
{
    PaintLight(Shown().Rect());
    return Shown();
}

void TScenePicture::PaintLight(TPixelRect area)
{
    if (light_ && !area.IsEmpty())
        PaintLightView(light_->Buffer(), Dark().Buffer(), area);
}

void TScenePicture::MakeLight()
{
    // A new scale gives the dark picture a new size: the light one follows it.
    if (!light_)
        return;
    // Dropped first, because SetLightView returns at once when the view asked for is already on.
    light_.reset();
    SetLightView(true);
}

void TBlackScenePainter::PaintFixed(TPixelImage& target, const TDeviceGrid&, bool)
{
    // Black goes through PixelOf because its pixel value depends on the target's layout; scale and
    // signs make no difference to a plain fill.
    FillPixels(target.Buffer(), target.Rect(), target.PixelOf(clBlack));
}

}  // namespace keilfeld
