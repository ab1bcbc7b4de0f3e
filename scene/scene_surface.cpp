#include "scene_surface.hpp"

#include <cstring>
#include <type_traits>

namespace keilfeld {

namespace {
constexpr TColor PanelColor = clBlack;

void CopyArea(QImage& target, const QImage& source, QRect area)
{
    area &= target.rect() & source.rect();
    if (area.isEmpty())
        return;
    const std::size_t bytes = static_cast<std::size_t>(area.width()) * sizeof(QRgb);
    for (int y = area.top(); y <= area.bottom(); ++y)
        std::memcpy(reinterpret_cast<QRgb*>(target.scanLine(y)) + area.left(),
                    reinterpret_cast<const QRgb*>(source.constScanLine(y)) + area.left(), bytes);
}

// The layout's elements in their paint order.
void PaintElements(QImage& target, const TSceneLayout& layout, const TDeviceGrid& grid)
{
    for (const TSceneElementField& field : ScenePaintOrder())
        std::visit(
            [&](auto member) {
                const auto& element = layout.*member;
                if constexpr (std::is_same_v<std::decay_t<decltype(element)>, TShapeSpec>)
                    PaintShape(target, element, grid);
                else
                    PaintLabel(target, element, PanelColor, grid);
            },
            field);
}
}  // namespace

TSceneSurface::TSceneSurface()
    : image_(Width, Height, QImage::Format_RGB32),
      canvas_(image_, PaintBoxRect),
      layout_(SceneLayout())
{
    ComposeFixed();
    Repaint();
    dirty_ = QRect();
}

// The panel as a repaint shows it; kept so that a repaint is a copy of pixels.
void TSceneSurface::ComposeFixed()
{
    fixed_ = QImage(Width, Height, QImage::Format_RGB32);
    PaintPanelBackground(fixed_, PanelColor);
    PaintElements(fixed_, layout_, TDeviceGrid{});
    ComposeDisplayFixed();
}

void TSceneSurface::ComposeDisplayFixed()
{
    if (grid_.IsIdentity())
        return;
    displayFixed_ = QImage(grid_.Edge(Width), grid_.Edge(Height), QImage::Format_RGB32);
    PaintPanelBackground(displayFixed_, PanelColor, grid_);
    PaintElements(displayFixed_, layout_, grid_);
}

void TSceneSurface::Repaint(QRect area)
{
    area &= image_.rect();
    if (area.isEmpty())
        return;
    NotifyChange();
    CopyArea(image_, fixed_, area);
    dirty_ |= area;
    if (displayCanvas_) {
        // Strokes reach a little beyond their pixels' cells: the device area wiped is widened
        // by that reach, so no stroke of a wiped pixel stays beside the area, and the drawings
        // around it whose strokes reached into the widened area come back as marks.
        const int reach = displayCanvas_->Reach();
        const QRect device = grid_.DeviceRect(area).adjusted(-reach, -reach, reach, reach) & display_.rect();
        CopyArea(display_, displayFixed_, device);
        displayCanvas_->ForgetMarks(area);
        displayCanvas_->MarkDrawings(image_, fixed_, grid_.ModelRect(device.adjusted(-reach, -reach, reach, reach)));
        displayDirty_ |= device | displayCanvas_->TakeDirty();
    }
}

void TSceneSurface::SetDisplayScale(double scale)
{
    if (scale == grid_.Scale)
        return;
    NotifyChange();
    canvas_.Mirror = nullptr;
    displayCanvas_.reset();
    grid_ = TDeviceGrid{scale};
    if (grid_.IsIdentity()) {
        display_ = QImage();
        displayFixed_ = QImage();
        dirty_ = image_.rect();
        return;
    }
    ComposeDisplayFixed();
    display_ = displayFixed_.copy();
    displayCanvas_ = std::make_unique<TDeviceCanvas>(display_, PaintBoxRect, grid_);
    displayCanvas_->MarkDrawings(image_, fixed_);
    displayCanvas_->TakeDirty();
    canvas_.Mirror = displayCanvas_.get();
    displayDirty_ = display_.rect();
}

QRect TSceneSurface::TakeDisplayDirty()
{
    const QRect model = TakeDirty();
    if (!displayCanvas_)
        return model;
    const QRect dirty = displayDirty_ | displayCanvas_->TakeDirty();
    displayDirty_ = QRect();
    return dirty;
}

QRegion TSceneSurface::TakeDisplayDirtyRegion()
{
    // Repaints are rare and come as rectangles of their own.
    QRegion region;
    if (!displayCanvas_) {
        region = ToQRegion(canvas_.TakeDirtyBands());
        if (!dirty_.isEmpty())
            region += dirty_;
        dirty_ = QRect();
        return region;
    }
    TakeDirty();
    region = displayCanvas_->TakeDirtyRegion();
    if (!displayDirty_.isEmpty())
        region += displayDirty_;
    displayDirty_ = QRect();
    return region;
}

void TSceneSurface::SetLabelCaption(TSceneLabel field, const QString& caption)
{
    TLabelSpec& label = layout_.*field;
    const QRect before = LabelBounds(label);
    label.Caption = caption;
    const QRect after = LabelBounds(label);
    ComposeFixed();
    Repaint(before);
    Repaint(after);
}

QString TSceneSurface::LabelCaption(TSceneLabel field) const
{
    return (layout_.*field).Caption;
}

QRect TSceneSurface::TakeDirty()
{
    const QRect dirty = dirty_ | ToQRect(canvas_.TakeDirty());
    dirty_ = QRect();
    return dirty;
}

}  // namespace keilfeld
