/*
 * Turns Return and keypad Enter into a click and leaves other keys to QPushButton.
 */
#include "ui/button.hpp"

#include <QKeyEvent>

namespace keilfeld {

void TButton::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        click();
        return;
    }
    QPushButton::keyPressEvent(event);
}

}  // namespace keilfeld
