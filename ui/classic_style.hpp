#pragma once
// The controls' look, the same under any desktop theme: the classic light desktop style and
// palette, disabled controls drawn greyed, and a focus ring wide enough to see on a projector.

#include <QColor>
#include <QPalette>
#include <QProxyStyle>

namespace keilfeld {

// Qt's classic desktop style, with a flat frame on the readout, a flat thumb on a disabled
// scroll bar, and a focus ring on every control that takes the focus.
class TClassicStyle : public QProxyStyle {
public:
    TClassicStyle();

    void drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                       const QWidget* widget) const override;
    void drawControl(ControlElement element, const QStyleOption* option, QPainter* painter,
                     const QWidget* widget) const override;
    void drawComplexControl(ComplexControl control, const QStyleOptionComplex* option, QPainter* painter,
                            const QWidget* widget) const override;
    int pixelMetric(PixelMetric metric, const QStyleOption* option, const QWidget* widget) const override;
};

// The classic desktop's colours for every role, disabled ones greyed.
QPalette ClassicPalette();

// Makes the classic style and palette the application's, whatever the desktop theme or the
// environment chose; the window's own colours are set on it and its panels.
void InstallClassicLook();

// Sets the colour a control draws its caption or text in, for the active and inactive
// window; a disabled control keeps the palette's grey.
void ApplyTextColor(QWidget* control, const QColor& color);

// Width of the focus ring and of the readout's frame line: 2 px and 1 px at the controls'
// stored font size, growing with the font.
int FocusRingWidth(const QWidget* control);
int FrameLineWidth(const QWidget* control);

}  // namespace keilfeld
