#pragma once
// Zoom: how many screen pixels (before the desktop's own scaling) one pixel of the window's
// layout takes. The layout's positions and sizes stay the truth; zoom only maps them.

#include <QPoint>
#include <QRect>
#include <QSize>

namespace keilfeld {

inline constexpr double MinZoom = 0.5;
inline constexpr double MaxZoom = 4.0;
inline constexpr double ZoomStep = 0.25;

// The whole layout: the panels reach 849 x 713; with the face-on screen's panel beside the
// control panel, 1177 x 713. The window's zoom holds which of them is the layout now.
inline constexpr QSize ClassicLayoutSize{849, 713};
inline constexpr QSize ScreenFaceLayoutSize{1177, 713};

// What the user chose: a fixed factor, or "fit", which follows the window's size. The
// default (and Ctrl+0) is 100 % shrunk to fit where the window is too small for it (a small
// screen, a large desktop scale), so nothing is out of reach; the program starts at fit.
struct TZoomSetting {
    bool Fit = false;
    double Factor = 1.0;
    bool AtMostFit = true;
    friend bool operator==(const TZoomSetting&, const TZoomSetting&) = default;
};

// The next step above or below factor on the 25 % grid, within MinZoom and MaxZoom; a
// factor between steps (a fit zoom) goes to the neighbouring step.
double ZoomedIn(double factor);
double ZoomedOut(double factor);

// The largest factor at which the whole layout (of size layout) fits area.
double FitZoom(QSize area, QSize layout);
// The factor a setting gives in area.
double ZoomFor(QSize area, const TZoomSetting& setting, QSize layout);

// A layout rectangle at a zoom factor. Edges are scaled, not sizes, so rectangles that touch
// in the layout still touch.
QRect ScaledRect(QRect layout, double factor);
QSize ScaledSize(QSize layout, double factor);

// Where the layout's top-left corner goes in area: centred in fit mode, else at the top left
// as the layout has it.
QPoint LayoutOrigin(QSize area, const TZoomSetting& setting, double factor, QSize layout);

// Bounds moved and shrunk as little as needed to lie within available.
QRect KeptWithin(QRect bounds, QRect available);

}  // namespace keilfeld
