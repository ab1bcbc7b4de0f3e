#pragma once
// Input the way the window system hands it to Qt: mouse, keys and wheel are given to the
// window, and Qt routes them (to the widget under the pointer, to the focus widget, past
// disabled ones), so a click aimed at a hidden control lands on whatever is shown there.
// Nothing here processes pending events: the only event processing is the program's own.

#include <QEvent>
#include <QPoint>
#include <QString>

class QWidget;
class QWindow;

namespace keilfeld::testing {

class TRealInput {
public:
    explicit TRealInput(QWidget& window) : window_(window) {}

    // Positions are in the window's coordinates.
    void MousePress(QPoint at);
    void MouseMove(QPoint at);
    void MouseRelease(QPoint at);
    void Key(QEvent::Type type, int key, Qt::KeyboardModifiers modifiers, const QString& text, bool autoRepeat);
    void Wheel(QPoint at, int angleDelta);
    // A press and release at the middle of control, a widget of this window.
    void Click(const QWidget& control);
    // What the window system sends for the close box; Qt hands it to the widget's closeEvent.
    void CloseFromWindowSystem();

    // The input clock: a press soon after the last one at the same place is a double click.
    void Advance(int milliseconds) { timestamp_ += milliseconds; }

    // A click delivered to the widget itself, as if it were under the pointer even when it
    // is hidden; a disabled widget refuses it.
    static void ClickDirectly(QWidget& widget, QPoint at);

private:
    QWindow* Window() const;

    QWidget& window_;
    int timestamp_ = 1000;
    Qt::MouseButtons buttons_;
};

// Where a widget's point lies in its window.
QPoint InWindow(const QWidget& widget, QPoint local);

}  // namespace keilfeld::testing
