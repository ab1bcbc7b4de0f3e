// Zoom and full screen: the keys, the window's size, and the zoom's settings.

#include "form.hpp"

#include "error_box.hpp"

#include <QKeySequence>
#include <QResizeEvent>
#include <QShortcut>

namespace keilfeld {

namespace {
struct TZoomKey {
    QKeySequence Keys;
    void (TForm1::*Action)();
};
}  // namespace

void TForm1::CreateZoomShortcuts()
{
    // Ctrl+= as well as Ctrl++, for keyboards where plus needs Shift.
    const TZoomKey keys[] = {
        {QKeySequence(Qt::CTRL | Qt::Key_Plus), &TForm1::ZoomIn},
        {QKeySequence(Qt::CTRL | Qt::Key_Equal), &TForm1::ZoomIn},
        {QKeySequence(Qt::CTRL | Qt::Key_Minus), &TForm1::ZoomOut},
        {QKeySequence(Qt::CTRL | Qt::Key_0), &TForm1::ResetZoom},
        {QKeySequence(Qt::Key_F11), &TForm1::ToggleFullScreen},
    };
    for (const TZoomKey& key : keys) {
        auto* shortcut = new QShortcut(key.Keys, this);
        shortcut->setContext(Qt::WindowShortcut);
        connect(shortcut, &QShortcut::activated, this, [this, action = key.Action] { Guarded(this, [&] { (this->*action)(); }); });
    }
}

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
