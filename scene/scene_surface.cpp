#include "scene_surface.hpp"

#include <type_traits>

namespace keilfeld {

namespace {
constexpr TColor PanelColor = clBlack;

// An RGB32 picture's pixels, for reading.
TPixelBuffer PixelsOf(const QImage& image)
{
    return {reinterpret_cast<std::uint32_t*>(const_cast<uchar*>(image.constBits())), image.width(), image.height(),
            static_cast<std::ptrdiff_t>(image.bytesPerLine() / 4)};
}

// RGB32 images over pixels kept elsewhere, so that Qt paints into them or shows them where
// they are; the read-only one copies its pixels before anything is painted on it.
QImage ImageOver(TPixelImage& pixels)
{
    return QImage(reinterpret_cast<uchar*>(pixels.Data()), pixels.Width(), pixels.Height(), pixels.Width() * 4,
                  QImage::Format_RGB32);
}
QImage ImageOver(const TPixelImage& pixels)
{
    return QImage(reinterpret_cast<const uchar*>(pixels.Data()), pixels.Width(), pixels.Height(), pixels.Width() * 4,
                  QImage::Format_RGB32);
}

std::uint32_t Rgb32Pixel(std::uint32_t color) { return ToRgb32(color); }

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
    if (!displayCopy_)
        return;
    QImage fixed = ImageOver(displayCopy_->Fixed());
    PaintPanelBackground(fixed, PanelColor, grid_);
    PaintElements(fixed, layout_, grid_);
}

void TSceneSurface::Repaint(QRect area)
{
    area &= image_.rect();
    if (area.isEmpty())
        return;
    NotifyChange();
    // The image's own pixels asked for as for any drawing: a copy that shares them keeps its own.
    CopyPixels(TImagePixels(image_).Pixels(), PixelsOf(fixed_), ToPixelRect(area));
    dirty_ |= area;
    if (displayCopy_)
        displayCopy_->Repaint(ToPixelRect(area), PixelsOf(image_), PixelsOf(fixed_));
}

void TSceneSurface::SetDisplayScale(double scale)
{
    if (scale == grid_.Scale)
        return;
    NotifyChange();
    canvas_.Mirror = nullptr;
    display_ = QImage();
    displayCopy_.reset();
    grid_ = TDeviceGrid{scale};
    if (grid_.IsIdentity()) {
        dirty_ = image_.rect();
        return;
    }
    displayCopy_ = std::make_unique<TDisplayCopy>(grid_, Width, Height, ToPixelRect(PaintBoxRect), Rgb32Pixel);
    ComposeDisplayFixed();
    displayCopy_->ShowModel(PixelsOf(image_), PixelsOf(fixed_));
    display_ = ImageOver(displayCopy_->Image());
    canvas_.Mirror = &displayCopy_->Mirror();
}

QRect TSceneSurface::TakeDisplayDirty()
{
    const QRect model = TakeDirty();
    if (!displayCopy_)
        return model;
    return ToQRect(displayCopy_->TakeDirty());
}

QRegion TSceneSurface::TakeDisplayDirtyRegion()
{
    // Repaints are rare and come as rectangles of their own.
    QRegion region;
    if (!displayCopy_) {
        region = ToQRegion(canvas_.TakeDirtyBands());
        if (!dirty_.isEmpty())
            region += dirty_;
        dirty_ = QRect();
        return region;
    }
    TakeDirty();
    region = ToQRegion(displayCopy_->TakeDrawnBands());
    if (const TPixelRect repainted = displayCopy_->TakeRepainted(); !repainted.IsEmpty())
        region += ToQRect(repainted);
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
