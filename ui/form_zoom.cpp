// Zoom and full screen: the zoom's settings and the window's size.

#include "form.hpp"

#include <QResizeEvent>

#include <algorithm>
#include <cmath>

namespace keilfeld {

namespace {
// The smallest area in which the whole layout fits at factor.
QSize SmallestAreaFor(double factor)
{
    const auto side = [factor](int length) { return static_cast<int>(std::ceil(length * factor - 1e-9)); };
    return {side(LayoutSize.width()), side(LayoutSize.height())};
}
}  // namespace

void TForm1::SetZoom(TZoomSetting setting)
{
    zoomSetting_ = setting;
    ApplyZoom();
}

void TForm1::ZoomIn()
{
    const double wanted = ZoomedIn(zoom_);
    QRect bounds = geometry();
    if (!isMaximized() && !isFullScreen()) {
        const QRect available = AvailableClientArea();
        const QSize grown = size().expandedTo(SmallestAreaFor(wanted).boundedTo(available.size()));
        if (grown != size())
            bounds = KeptWithin(QRect(bounds.topLeft(), grown), available);
    }
    const double zoom = std::min(wanted, FitZoom(bounds.size()));
    if (zoom <= zoom_)
        return;
    // "At most fit" holds the layout inside the window until it has grown (a window manager
    // may take its time), and later when the window is made smaller.
    SetZoom({false, zoom, true});
    if (bounds != geometry())
        setGeometry(bounds);
}

void TForm1::ZoomOut() { SetZoom({false, ZoomedOut(zoom_), true}); }

void TForm1::ResetZoom() { SetZoom({}); }

void TForm1::ToggleFullScreen()
{
    if (isFullScreen()) {
        if (maximizedBeforeFullScreen_)
            showMaximized();
        else
            showNormal();
        SetZoom(zoomBeforeFullScreen_);
        return;
    }
    zoomBeforeFullScreen_ = zoomSetting_;
    maximizedBeforeFullScreen_ = isMaximized();
    showFullScreen();
    SetZoom({true});
}

void TForm1::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    // Fit follows the window; a fixed zoom keeps its place at the top left.
    ApplyZoom();
}

}  // namespace keilfeld
