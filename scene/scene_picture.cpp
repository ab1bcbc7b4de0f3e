#include "scene/scene_picture.hpp"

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
    if (display_)
        painter_->PaintFixed(display_->Fixed(), grid_, signsShown_);
    for (const TPixelRect& area : painter_->SignAreas())
        Repaint(area);
}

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
    canvas_.Mirror = nullptr;
    display_.reset();
    grid_ = TDeviceGrid{scale};
    dirty_ = SceneRect;
    if (grid_.IsIdentity())
        return;
    try {
        display_ = std::make_unique<TDisplayCopy>(grid_, SceneWidth, SceneHeight, ScenePaintBox, format_);
    } catch (...) {
        grid_ = TDeviceGrid{};
        throw;
    }
    RepaintDisplayFixed();
    canvas_.Mirror = &display_->Mirror();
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
    const TPixelRect model = TakeDirty();
    return display_ ? display_->TakeDirty() : model;
}

void TBlackScenePainter::PaintFixed(TPixelImage& target, const TDeviceGrid&, bool)
{
    FillPixels(target.Buffer(), target.Rect(), target.PixelOf(clBlack));
}

}  // namespace keilfeld
