/*
 * Turns simple calls into Qt input events for one window, or for a single widget in ClickDirectly.
 * The mouse methods share buttons_, the buttons held so far, and timestamp_, which moves only
 * through Advance, so a caller spaces its clicks by advancing the clock between them.
 */
#include "tests/reliability/real_input.hpp"

#include <QApplication>
#include <QCloseEvent>
#include <QMouseEvent>
#include <QTest>
#include <QWheelEvent>
#include <QWidget>
#include <QWindow>

namespace keilfeld::testing {

// Null until the widget has a native window, so the window must have been shown or created before
// input is sent.
QWindow* TRealInput::Window() const { return window_.windowHandle(); }

void TRealInput::MousePress(QPoint at)
{
    buttons_ |= Qt::LeftButton;
    qt_handleMouseEvent(Window(), at, window_.mapToGlobal(at), buttons_, Qt::LeftButton, QEvent::MouseButtonPress,
                        Qt::NoModifier, timestamp_);
}

void TRealInput::MouseMove(QPoint at)
{
    // No button changes in a move; buttons_ alone makes it a drag after MousePress or a plain move
    // otherwise.
    qt_handleMouseEvent(Window(), at, window_.mapToGlobal(at), buttons_, Qt::NoButton, QEvent::MouseMove,
                        Qt::NoModifier, timestamp_);
}

void TRealInput::MouseRelease(QPoint at)
{
    // Qt reports the buttons still held after the change, so the left one is removed before the
    // release is sent.
    buttons_ &= ~Qt::MouseButtons(Qt::LeftButton);
    qt_handleMouseEvent(Window(), at, window_.mapToGlobal(at), buttons_, Qt::LeftButton, QEvent::MouseButtonRelease,
                        Qt::NoModifier, timestamp_);
}

void TRealInput::Click(const QWidget& control)
{
    const QPoint at = InWindow(control, control.rect().center());
    MousePress(at);
    MouseRelease(at);
}

void TRealInput::CloseFromWindowSystem()
{
    QCloseEvent close;
    QCoreApplication::sendEvent(Window(), &close);
}

// Keys carry no timestamp, so Advance has no effect on them.
void TRealInput::Key(QEvent::Type type, int key, Qt::KeyboardModifiers modifiers, const QString& text, bool autoRepeat)
{
    qt_handleKeyEvent(Window(), type, key, modifiers, text, autoRepeat);
}

void TRealInput::Wheel(QPoint at, int angleDelta)
{
    // The window routes it to the widget under the pointer, as for a wheel turned there.
    QWheelEvent wheel(at, window_.mapToGlobal(at), QPoint(), QPoint(0, angleDelta), buttons_, Qt::NoModifier,
                      Qt::NoScrollPhase, false);
    // Angles are in eighths of a degree: 120 is 15 degrees, one notch of a common wheel.
    wheel.setTimestamp(static_cast<quint64>(timestamp_));
    QCoreApplication::sendEvent(Window(), &wheel);
}

void TRealInput::ClickDirectly(QWidget& widget, QPoint at)
{
    const QPointF global = widget.mapToGlobal(at);
    // Leaves buttons_ and the input clock alone. sendEvent delivers before it returns and takes no
    // ownership, so both events can live on the stack.
    QMouseEvent press(QEvent::MouseButtonPress, at, global, Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(&widget, &press);
    QMouseEvent release(QEvent::MouseButtonRelease, at, global, Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(&widget, &release);
}

QPoint InWindow(const QWidget& widget, QPoint local) { return widget.mapTo(widget.window(), local); }

}  // namespace keilfeld::testing
