#include "graphic_elements.hpp"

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

// The classic desktop's 3D colours: a raised bevel is lit on top and left.
constexpr TColor BevelHighlight = clWhite;
constexpr TColor BevelShadow = 0xA0A0A0;

void SetPixel(QImage& target, int x, int y, TColor color)
{
    if (target.rect().contains(x, y))
        reinterpret_cast<QRgb*>(target.scanLine(y))[x] = ToRgb32(color);
}

void FillRect(QImage& target, QRect area, TColor color)
{
    area &= target.rect();
    const QRgb rgb = ToRgb32(color);
    for (int y = area.top(); y <= area.bottom(); ++y) {
        QRgb* line = reinterpret_cast<QRgb*>(target.scanLine(y));
        std::fill(line + area.left(), line + area.right() + 1, rgb);
    }
}

// A disc in a square of side s: the pixels whose centres lie within it.
bool InDisc(int i, int j, int s)
{
    if (i < 0 || j < 0 || i >= s || j >= s)
        return false;
    const long long u = 2 * i + 1 - s, v = 2 * j + 1 - s;
    return u * u + v * v <= static_cast<long long>(s) * s;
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
    QRect box = shape.Bounds;
    if (shape.Kind == TShapeKind::stCircle) {
        // A circle takes the largest square centred in the bounds.
        const int side = std::min(box.width(), box.height());
        box = QRect(box.left() + (box.width() - side) / 2, box.top() + (box.height() - side) / 2, side, side);
    }
    // Sizes scale as a whole, so equal shapes stay equal on screen; the outline is one line width.
    const auto scaled = [&](int length) { return std::max(1, static_cast<int>(std::lround(length * grid.Scale))); };
    box = QRect(grid.Edge(box.left()), grid.Edge(box.top()), scaled(box.width()), scaled(box.height()));
    const int pen = grid.LineWidth();
    const int w = box.width(), h = box.height();
    for (int j = 0; j < h; ++j)
        for (int i = 0; i < w; ++i) {
            bool edge;
            if (shape.Kind == TShapeKind::stCircle) {
                if (!InDisc(i, j, w))
                    continue;
                // The disc is convex: a step of the pen's width that leaves it lies on the outline.
                edge = !InDisc(i - pen, j, w) || !InDisc(i + pen, j, w) || !InDisc(i, j - pen, w) ||
                       !InDisc(i, j + pen, w);
            } else {
                edge = i < pen || j < pen || i >= w - pen || j >= h - pen;
            }
            if (edge)
                SetPixel(target, box.left() + i, box.top() + j, shape.PenColor);
            else if (shape.Brush)
                SetPixel(target, box.left() + i, box.top() + j, *shape.Brush);
        }
}

void PaintLabel(QImage& target, const TLabelSpec& label, TColor panelColor, const TDeviceGrid& grid)
{
    const QRect bounds = LabelBounds(label);
    const QRect device = grid.DeviceRect(bounds);
    FillRect(target, device, label.Background.value_or(panelColor));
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
    FillRect(target, target.rect(), color);
    const int band = grid.LineWidth();
    const int width = target.width(), height = target.height();
    // Lit edges first; the shadow then takes the top-right and bottom-left corners.
    FillRect(target, QRect(0, 0, width, band), BevelHighlight);
    FillRect(target, QRect(0, 0, band, height), BevelHighlight);
    FillRect(target, QRect(width - band, 0, band, height), BevelShadow);
    FillRect(target, QRect(0, height - band, width, band), BevelShadow);
}

}  // namespace keilfeld
