// Zoom and full screen: the zoom's settings and the window's size.

#include "ui/window_zoom.hpp"

#include "ui/caption_fit.hpp"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

#include <algorithm>
#include <cmath>
#include <utility>

namespace keilfeld {

namespace {
// Frame of a classic desktop window, for turning the screen's area into a client size.
constexpr int FrameSide = 8;
constexpr int FrameTop = 31;

// The smallest area in which the whole layout fits at factor.
QSize SmallestAreaFor(double factor, QSize layout)
{
    const auto side = [factor](int length) { return static_cast<int>(std::ceil(length * factor - 1e-9)); };
    return {side(layout.width()), side(layout.height())};
}
}  // namespace

TWindowZoom::TWindowZoom(QWidget& window, std::function<void(double scale)> scaleChanged)
    : window_(window),
      scaleChanged_(std::move(scaleChanged))
{
}

void TWindowZoom::Add(QWidget* widget, QRect bounds, const TFontSpec* font)
{
    zoomed_.push_back({widget, bounds, font});
}

void TWindowZoom::Place(QWidget* widget, QRect bounds)
{
    Add(widget, bounds);
    widget->setGeometry(PlacedBounds(zoomed_.back()));
}

QRect TWindowZoom::PlacedBounds(const TZoomedWidget& zoomed) const
{
    // Panels lie on the window, where fit centres the layout; controls lie on their panels.
    const QRect bounds = ScaledRect(zoomed.Bounds, zoom_);
    return zoomed.Widget->parentWidget() == &window_ ? bounds.translated(origin_) : bounds;
}

void TWindowZoom::Apply()
{
    const double zoom = ZoomFor(window_.size(), setting_, layout_);
    const double scale = zoom * window_.devicePixelRatioF();
    const QPoint origin = LayoutOrigin(window_.size(), setting_, zoom, layout_);
    if (zoom == zoom_ && scale == scale_ && origin == origin_)
        return;
    zoom_ = zoom;
    scale_ = scale;
    origin_ = origin;
    for (const TZoomedWidget& zoomed : zoomed_) {
        zoomed.Widget->setGeometry(PlacedBounds(zoomed));
        if (zoomed.Font)
            SetZoomedFont(zoomed.Widget, *zoomed.Font, zoom_);
    }
    if (scaleChanged_)
        scaleChanged_(scale);
}

void TWindowZoom::Set(TZoomSetting setting)
{
    setting_ = setting;
    Apply();
}

void TWindowZoom::ZoomIn()
{
    const double wanted = ZoomedIn(zoom_);
    QRect bounds = window_.geometry();
    if (!window_.isMaximized() && !window_.isFullScreen()) {
        const QRect available = AvailableClientArea();
        const QSize grown = window_.size().expandedTo(SmallestAreaFor(wanted, layout_).boundedTo(available.size()));
        if (grown != window_.size())
            bounds = KeptWithin(QRect(bounds.topLeft(), grown), available);
    }
    const double zoom = std::min(wanted, FitZoom(bounds.size(), layout_));
    if (zoom <= zoom_)
        return;
    // "At most fit" holds the layout inside the window until it has grown (a window manager
    // may take its time), and later when the window is made smaller.
    Set({false, zoom, true});
    if (bounds != window_.geometry())
        window_.setGeometry(bounds);
}

void TWindowZoom::ZoomOut() { Set({false, ZoomedOut(zoom_), true}); }

void TWindowZoom::Reset() { Set({}); }

void TWindowZoom::ToggleFullScreen()
{
    if (window_.isFullScreen()) {
        if (maximizedBeforeFullScreen_)
            window_.showMaximized();
        else
            window_.showNormal();
        Set(settingBeforeFullScreen_);
        return;
    }
    settingBeforeFullScreen_ = setting_;
    maximizedBeforeFullScreen_ = window_.isMaximized();
    window_.showFullScreen();
    Set({true});
}

void TWindowZoom::SetLayoutSize(QSize layout)
{
    if (layout == layout_)
        return;
    // The width the layout gains or loses, at the zoom it is shown at now: a window that showed
    // the whole layout shows the whole of the new one at the same zoom.
    const int added = ScaledSize(layout, zoom_).width() - ScaledSize(layout_, zoom_).width();
    layout_ = layout;
    if (!window_.isMaximized() && !window_.isFullScreen()) {
        const QRect available = AvailableClientArea();
        QRect bounds = window_.geometry();
        const bool onScreen = available.contains(bounds);
        bounds.setWidth(std::max(1, bounds.width() + added));
        // A window that lay on its screen stays on it, moved left or narrower where needed.
        if (onScreen)
            bounds = KeptWithin(bounds, available);
        if (bounds != window_.geometry())
            window_.setGeometry(bounds);
    }
    Apply();
}

QRect TWindowZoom::AvailableClientArea() const
{
    const QScreen* screen = window_.screen() ? window_.screen() : QGuiApplication::primaryScreen();
    if (!screen)
        return window_.geometry();
    return screen->availableGeometry().adjusted(FrameSide, FrameTop, -FrameSide, -FrameSide);
}

void TWindowZoom::KeepOnScreen() { window_.setGeometry(KeptWithin(window_.geometry(), AvailableClientArea())); }

}  // namespace keilfeld
