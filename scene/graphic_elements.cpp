#include "scene/graphic_elements.hpp"

#include "scene/image_canvas.hpp"
#include "scene/pixel_image.hpp"

#include <QFontMetrics>
#include <QPainter>

#include <algorithm>
#include <cmath>
#include <cstring>

namespace keilfeld {

namespace {
// The layout names Windows fonts. Arial's metric twin keeps its sizes; for the bitmap font
// MS Sans Serif the closest installed face is DejaVu Sans: wide letters with a large x-height,
// and at the layout's sizes the nearest widths and line heights of the free sans faces.
struct TFontSubstitute {
    const char* Requested;
    const char* Installed;
};

constexpr TFontSubstitute FontSubstitutes[] = {
    {"MS Sans Serif", "DejaVu Sans"},
    {"Arial", "Liberation Sans"},
};

const char* InstalledFamily(const char* requested)
{
    for (const TFontSubstitute& s : FontSubstitutes)
        if (std::strcmp(s.Requested, requested) == 0)
            return s.Installed;
    return requested;
}

}  // namespace

QFont ToQFont(const TFontSpec& font, double scale)
{
    QFont result(QString::fromLatin1(InstalledFamily(font.Family)));
    result.setBold(font.Bold);
    result.setKerning(false);  // the platform's text output does not kern
    if (scale == 1.0) {
        result.setPixelSize(font.PixelHeight);
        // Crisp one-colour text as from a bitmap face: no smoothing, glyphs fitted to the pixels.
        result.setStyleStrategy(QFont::NoAntialias);
        result.setHintingPreference(QFont::PreferFullHinting);
    } else {
        // Unhinted, so widths scale with the size and a caption keeps its layout box.
        result.setPixelSize(std::max(1, static_cast<int>(std::lround(font.PixelHeight * scale))));
        result.setHintingPreference(QFont::PreferNoHinting);
    }
    return result;
}

QRect LabelBounds(const TLabelSpec& label)
{
    const QFontMetrics metrics(ToQFont(label.Font));
    return QRect(label.TopLeft, QSize(metrics.horizontalAdvance(label.Caption), metrics.height()));
}

QFont LabelFont(const TLabelSpec& label, const TDeviceGrid& grid, int room)
{
    QFont font = ToQFont(label.Font, grid.Scale);
    if (grid.IsIdentity())
        return font;  // the layout's own face, clipped to its box as the platform does
    const auto reach = [&] {
        const QFontMetrics metrics(font);
        return std::max(metrics.horizontalAdvance(label.Caption), metrics.boundingRect(label.Caption).right() + 1);
    };
    while (reach() > room && font.pixelSize() > 1)
        font.setPixelSize(font.pixelSize() - 1);
    return font;
}

void PaintShape(QImage& target, const TShapeSpec& shape, const TDeviceGrid& grid)
{
    TImagePixels pixels(target);
    PaintShape(pixels, shape, grid);
}

void PaintLabel(QImage& target, const TLabelSpec& label, TColor panelColor, const TDeviceGrid& grid)
{
    const QRect bounds = LabelBounds(label);
    const QRect device = ToQRect(grid.DeviceRect(ToPixelRect(bounds)));
    FillPixels(TImagePixels(target).Pixels(), ToPixelRect(device), ToRgb32(label.Background.value_or(panelColor)));
    // Up to the bevel on the target's right, which is the panel's face.
    const QFont font = LabelFont(label, grid, target.width() - grid.LineWidth() - device.left());
    QPainter painter(&target);
    if (grid.IsIdentity())
        painter.setClipRect(bounds);
    painter.setFont(font);
    painter.setPen(ToQColor(label.Font.Color));
    painter.drawText(QPoint(device.left(), device.top() + QFontMetrics(font).ascent()), label.Caption);
}

void PaintPanelBackground(QImage& target, TColor color, const TDeviceGrid& grid)
{
    TImagePixels pixels(target);
    PaintPanelBackground(pixels, color, grid);
}

}  // namespace keilfeld
