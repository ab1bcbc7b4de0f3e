#include "ui/focus_handoff.hpp"

#include <QWidget>

namespace keilfeld {

namespace {
bool CanTakeFocus(const QWidget* widget)
{
    return !widget->isHidden() && widget->isEnabled() && widget->focusPolicy() != Qt::NoFocus;
}
}  // namespace

void HideHandingFocusTo(QWidget* control, QWidget* successor, QWidget* fallback)
{
    // The window's focus child, not the application's: it counts while the window is inactive.
    if (control->window()->focusWidget() == control) {
        QWidget* next = CanTakeFocus(successor) ? successor : fallback;
        if (CanTakeFocus(next))
            next->setFocus(Qt::OtherFocusReason);
    }
    control->hide();
}

}  // namespace keilfeld
