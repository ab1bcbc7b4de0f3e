#include "ui/classic_style.hpp"

#include <QApplication>
#include <QLineEdit>
#include <QPainter>
#include <QRegion>
#include <QStyleOption>

#include <algorithm>

namespace keilfeld {

namespace {

// The controls' fonts are 13 px at the stored size; widths drawn here grow with the font.
constexpr int StoredControlFontPixels = 13;
constexpr int FocusRingPixels = 2;
constexpr int FrameLinePixels = 1;

int ScaledToFont(const QWidget* control, int pixels)
{
    const int font = control ? control->font().pixelSize() : -1;
    if (font <= 0)
        return pixels;
    return std::max(pixels, (pixels * font + StoredControlFontPixels / 2) / StoredControlFontPixels);
}

// A ring width pixels wide just inside rect.
void FillRing(QPainter* painter, const QRect& rect, int width, const QColor& color)
{
    const QRegion ring = QRegion(rect).subtracted(QRegion(rect.adjusted(width, width, -width, -width)));
    for (const QRect& part : ring)
        painter->fillRect(part, color);
}

// The ring takes the control's text colour, which the layout chose to stand out against
// the control's face: black on the buttons, bars and readout, white beside the side boxes.
QColor FocusColor(const QStyleOption* option, const QWidget* widget)
{
    const QPalette::ColorRole role = widget ? widget->foregroundRole() : QPalette::WindowText;
    return option->palette.color(QPalette::Active, role);
}

struct TRoleColors {
    QPalette::ColorRole Role;
    QRgb Enabled;
    QRgb Disabled;
};

// The classic desktop: silver faces with white and grey bevels, black text, navy selection;
// disabled text grey, etched in white by the style.
constexpr TRoleColors classicColors[] = {
    {QPalette::WindowText, 0x000000, 0x808080},
    {QPalette::Button, 0xC0C0C0, 0xC0C0C0},
    {QPalette::Light, 0xFFFFFF, 0xFFFFFF},
    {QPalette::Midlight, 0xDFDFDF, 0xDFDFDF},
    {QPalette::Dark, 0x808080, 0x808080},
    {QPalette::Mid, 0x808080, 0x808080},  // the greyed arrows, in the grey of greyed text
    {QPalette::Text, 0x000000, 0x808080},
    {QPalette::BrightText, 0xFFFFFF, 0xFFFFFF},
    {QPalette::ButtonText, 0x000000, 0x808080},
    {QPalette::Base, 0xFFFFFF, 0xC0C0C0},
    {QPalette::Window, 0xC0C0C0, 0xC0C0C0},
    {QPalette::Shadow, 0x000000, 0x000000},
    {QPalette::Highlight, 0x000080, 0x808080},
    {QPalette::HighlightedText, 0xFFFFFF, 0xC0C0C0},
    {QPalette::Link, 0x0000FF, 0x0000FF},
    {QPalette::LinkVisited, 0x800080, 0x800080},
    {QPalette::AlternateBase, 0xFFFFFF, 0xC0C0C0},
    {QPalette::ToolTipBase, 0xFFFFE1, 0xFFFFE1},
    {QPalette::ToolTipText, 0x000000, 0x000000},
    {QPalette::PlaceholderText, 0x808080, 0x808080},
};

}  // namespace

TClassicStyle::TClassicStyle() : QProxyStyle(QStringLiteral("Windows")) {}

void TClassicStyle::drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                                  const QWidget* widget) const
{
    switch (element) {
    case PE_FrameFocusRect: FillRing(painter, option->rect, FocusRingWidth(widget), FocusColor(option, widget)); return;
    case PE_PanelLineEdit: {
        // The readout: a flat single line on the window colour, greyed while it takes no
        // typing; the focus ring inside it.
        const bool locked = option->state & State_ReadOnly;
        painter->fillRect(option->rect,
                          option->palette.brush(locked ? QPalette::Disabled : QPalette::Current, QPalette::Base));
        const int line = FrameLineWidth(widget);
        FillRing(painter, option->rect, line, option->palette.color(QPalette::Text));
        if (option->state & State_HasFocus)
            FillRing(painter, option->rect.adjusted(line, line, -line, -line), FocusRingWidth(widget),
                     FocusColor(option, widget));
        return;
    }
    default: QProxyStyle::drawPrimitive(element, option, painter, widget);
    }
}

void TClassicStyle::drawControl(ControlElement element, const QStyleOption* option, QPainter* painter,
                                const QWidget* widget) const
{
    if (element == CE_ScrollBarSlider && !(option->state & State_Enabled)) {
        // A flat thumb: it still shows the position, but no longer looks like it can be moved.
        painter->fillRect(option->rect, option->palette.brush(QPalette::Disabled, QPalette::Button));
        FillRing(painter, option->rect, FrameLineWidth(widget),
                 option->palette.color(QPalette::Disabled, QPalette::Dark));
        return;
    }
    QProxyStyle::drawControl(element, option, painter, widget);
}

void TClassicStyle::drawComplexControl(ComplexControl control, const QStyleOptionComplex* option, QPainter* painter,
                                       const QWidget* widget) const
{
    QProxyStyle::drawComplexControl(control, option, painter, widget);
    if (control == CC_ScrollBar && (option->state & State_HasFocus) && (option->state & State_Enabled)) {
        // Inside the arrows' outer bevel line, which is black already where it is in shadow.
        const int edge = FrameLineWidth(widget);
        FillRing(painter, option->rect.adjusted(edge, edge, -edge, -edge), FocusRingWidth(widget),
                 FocusColor(option, widget));
    }
}

int TClassicStyle::pixelMetric(PixelMetric metric, const QStyleOption* option, const QWidget* widget) const
{
    if (metric == PM_DefaultFrameWidth && qobject_cast<const QLineEdit*>(widget))
        return FrameLineWidth(widget);
    // Indicators, arrows and bevels grow with the font, so a zoomed window is the stored one
    // drawn larger, not larger text in small controls.
    static constexpr PixelMetric zoomed[] = {PM_IndicatorWidth,    PM_IndicatorHeight,       PM_CheckBoxLabelSpacing,
                                             PM_ScrollBarExtent,   PM_ScrollBarSliderMin,    PM_ButtonMargin,
                                             PM_DefaultFrameWidth, PM_ButtonShiftHorizontal, PM_ButtonShiftVertical};
    const int base = QProxyStyle::pixelMetric(metric, option, widget);
    if (std::find(std::begin(zoomed), std::end(zoomed), metric) != std::end(zoomed))
        return ScaledToFont(widget, base);
    return base;
}

QPalette ClassicPalette()
{
    QPalette palette;
    for (const TRoleColors& colors : classicColors) {
        for (const QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive})
            palette.setColor(group, colors.Role, QColor::fromRgb(colors.Enabled));
        palette.setColor(QPalette::Disabled, colors.Role, QColor::fromRgb(colors.Disabled));
    }
    return palette;
}

void InstallClassicLook()
{
    if (!dynamic_cast<TClassicStyle*>(QApplication::style()))
        QApplication::setStyle(new TClassicStyle);
    QApplication::setPalette(ClassicPalette());
}

void ApplyTextColor(QWidget* control, const QColor& color)
{
    QPalette palette = control->palette();
    for (const QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive})
        palette.setColor(group, control->foregroundRole(), color);
    control->setPalette(palette);
}

int FocusRingWidth(const QWidget* control) { return ScaledToFont(control, FocusRingPixels); }

int FrameLineWidth(const QWidget* control) { return ScaledToFont(control, FrameLinePixels); }

}  // namespace keilfeld
