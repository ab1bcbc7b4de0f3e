#pragma once
// Graphic elements that a panel paints itself (shapes, labels): no windows of their own,
// painted in the listed order, each over the ones before. The layouts are tables of these.

#include "scene/colors.hpp"
#include "scene/device_grid.hpp"
#include "scene/shapes.hpp"

#include <QFont>
#include <QImage>
#include <QRect>
#include <QString>

#include <optional>
#include <span>

namespace keilfeld {

struct TFontSpec {
    const char* Family;  // "MS Sans Serif", "Arial": mapped to installed look-alikes
    int PixelHeight;     // em height in pixels
    bool Bold;
    TColor Color;
};

struct TLabelSpec {
    const char* Name;
    QPoint TopLeft;  // kept when the caption changes; the size follows the caption
    QString Caption;
    TFontSpec Font;
    std::optional<TColor> Background = std::nullopt;  // none: the panel's colour
};

// The font a layout entry names, with the missing Windows families mapped to installed look-alikes;
// the window's own controls use it too. At scale 1 it is the crisp one-colour face of the
// layout; at any other scale its pixel size is scaled and its edges smoothed, as text drawn
// at the screen's resolution should be.
QFont ToQFont(const TFontSpec& font, double scale = 1.0);

// The rectangle a label covers with its caption in its font (the label sizes itself to it).
QRect LabelBounds(const TLabelSpec& label);

// The font a label's caption is painted in on a grid, with room device pixels from the
// label's left edge before the caption must end. At any scale but 1 the font is made smaller
// where its rounded-up size would run the caption past that (at 50 % off the panel).
QFont LabelFont(const TLabelSpec& label, const TDeviceGrid& grid, int room);

// Each painter takes the grid of the target's device pixels; the identity grid paints the
// layout's own pixels, any other the same elements at the screen's resolution.
void PaintShape(QImage& target, const TShapeSpec& shape, const TDeviceGrid& grid = {});
// Fills the label's rectangle with its background, then draws the caption on one line,
// left-aligned, without anti-aliasing at scale 1.
void PaintLabel(QImage& target, const TLabelSpec& label, TColor panelColor, const TDeviceGrid& grid = {});

// A panel's background: its colour and its raised bevel, 1 px wide at scale 1.
void PaintPanelBackground(QImage& target, TColor color, const TDeviceGrid& grid = {});

}  // namespace keilfeld
