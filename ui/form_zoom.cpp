// Zoom and full screen: the zoom's settings and the window's size.

#include "form.hpp"

#include <QResizeEvent>

namespace keilfeld {

void TForm1::SetZoom(TZoomSetting setting)
{
    zoomSetting_ = setting;
    ApplyZoom();
}

void TForm1::ZoomIn() { SetZoom({false, ZoomedIn(zoom_), false}); }

void TForm1::ZoomOut() { SetZoom({false, ZoomedOut(zoom_), false}); }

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
