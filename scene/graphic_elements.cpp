#include "graphic_elements.hpp"

#include <QFontMetrics>
#include <QPainter>

#include <algorithm>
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

QFont ToQFont(const TFontSpec& font)
{
    QFont result(QString::fromLatin1(InstalledFamily(font.Family)));
    result.setPixelSize(font.PixelHeight);
    result.setBold(font.Bold);
    // Crisp one-colour text as from a bitmap face: no smoothing, glyphs fitted to the pixels.
    result.setStyleStrategy(QFont::NoAntialias);
    result.setHintingPreference(QFont::PreferFullHinting);
    result.setKerning(false);  // the platform's text output does not kern
    return result;
}

QRect LabelBounds(const TLabelSpec& label)
{
    const QFontMetrics metrics(ToQFont(label.Font));
    return QRect(label.TopLeft, QSize(metrics.horizontalAdvance(label.Caption), metrics.height()));
}

void PaintShape(QImage& target, const TShapeSpec& shape)
{
    QRect box = shape.Bounds;
    if (shape.Kind == TShapeKind::stCircle) {
        // A circle takes the largest square centred in the bounds.
        const int side = std::min(box.width(), box.height());
        box = QRect(box.left() + (box.width() - side) / 2, box.top() + (box.height() - side) / 2, side, side);
    }
    const int w = box.width(), h = box.height();
    for (int j = 0; j < h; ++j)
        for (int i = 0; i < w; ++i) {
            bool edge;
            if (shape.Kind == TShapeKind::stCircle) {
                if (!InDisc(i, j, w))
                    continue;
                edge = !InDisc(i - 1, j, w) || !InDisc(i + 1, j, w) || !InDisc(i, j - 1, w) || !InDisc(i, j + 1, w);
            } else {
                edge = i == 0 || j == 0 || i == w - 1 || j == h - 1;
            }
            if (edge)
                SetPixel(target, box.left() + i, box.top() + j, shape.PenColor);
            else if (shape.Brush)
                SetPixel(target, box.left() + i, box.top() + j, *shape.Brush);
        }
}

void PaintLabel(QImage& target, const TLabelSpec& label, TColor panelColor)
{
    const QRect bounds = LabelBounds(label);
    FillRect(target, bounds, label.Background.value_or(panelColor));
    const QFont font = ToQFont(label.Font);
    QPainter painter(&target);
    painter.setClipRect(bounds);
    painter.setFont(font);
    painter.setPen(ToQColor(label.Font.Color));
    painter.drawText(QPoint(bounds.left(), bounds.top() + QFontMetrics(font).ascent()), label.Caption);
}

void PaintPanelBackground(QImage& target, TColor color)
{
    FillRect(target, target.rect(), color);
    const int right = target.width() - 1, bottom = target.height() - 1;
    // Lit edges first; the shadow then takes the top-right and bottom-left corners.
    FillRect(target, QRect(QPoint(0, 0), QPoint(right, 0)), BevelHighlight);
    FillRect(target, QRect(QPoint(0, 0), QPoint(0, bottom)), BevelHighlight);
    FillRect(target, QRect(QPoint(right, 0), QPoint(right, bottom)), BevelShadow);
    FillRect(target, QRect(QPoint(0, bottom), QPoint(right, bottom)), BevelShadow);
}

}  // namespace keilfeld
