#pragma once
// The window's zoom: every layout position, size and font of the window's widgets times a
// factor, on top of the desktop's own scaling; fit, which follows the window's size; and full
// screen. Changing it neither restarts nor pauses a run.

#include "ui/zoom.hpp"

#include <QRect>

#include <functional>
#include <vector>

class QWidget;

namespace keilfeld {

struct TFontSpec;

class TWindowZoom {
public:
    // window: the top-level widget whose panels and controls are placed. scaleChanged: told
    // the display scale (zoom times device pixel ratio) whenever it changes, for what paints
    // itself at the screen's resolution.
    TWindowZoom(QWidget& window, std::function<void(double scale)> scaleChanged);

    // A widget to be placed at layout bounds (its parent's coordinates) at every zoom, and
    // given its font at the zoomed size; Place also puts it there now.
    void Add(QWidget* widget, QRect bounds, const TFontSpec* font = nullptr);
    void Place(QWidget* widget, QRect bounds);

    void Set(TZoomSetting setting);
    TZoomSetting Setting() const { return setting_; }
    double Factor() const { return zoom_; }  // the factor in use (fit: the fitting one)
    // Zooming in stops where the whole layout still fits; a restored window first grows, up
    // to its screen's available area.
    void ZoomIn();
    void ZoomOut();
    void Reset();
    // Full screen with the zoom at fit, and back to the window and the zoom before.
    void ToggleFullScreen();

    // The layout's size now (ClassicLayoutSize, or ScreenFaceLayoutSize while the face-on
    // screen's panel is shown): fit, centring and zooming in follow it. A restored window
    // grows by the added width at its zoom, and shrinks by it again.
    void SetLayoutSize(QSize layout);
    QSize LayoutSize() const { return layout_; }

    // Places everything again for the window's present size and screen.
    void Apply();

    // What the window's inside may take of its screen's available area, frame excluded.
    QRect AvailableClientArea() const;
    // The largest factor at which the whole layout fits in that area: where zooming in stops.
    double LargestFittingZoom() const { return FitZoom(AvailableClientArea().size(), layout_); }
    // Moves and shrinks the restored (not maximised) window, frame included, onto its screen.
    void KeepOnScreen();

private:
    struct TZoomedWidget {
        QWidget* Widget;
        QRect Bounds;
        const TFontSpec* Font;  // none for panels, which paint their own text
    };

    QRect PlacedBounds(const TZoomedWidget& zoomed) const;

    QWidget& window_;
    std::function<void(double)> scaleChanged_;
    std::vector<TZoomedWidget> zoomed_;
    TZoomSetting setting_;
    QSize layout_ = ClassicLayoutSize;
    double zoom_ = 1.0;
    double scale_ = 1.0;  // zoom times device pixel ratio, as the panels were composed
    QPoint origin_;       // where the layout's top-left corner lies
    TZoomSetting settingBeforeFullScreen_;
    bool maximizedBeforeFullScreen_ = true;
};

}  // namespace keilfeld
