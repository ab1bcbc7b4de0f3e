#include "ui/scroll_bar.hpp"

#include <QKeyEvent>
#include <QWheelEvent>

#include <algorithm>

namespace keilfeld {

TScrollBar::TScrollBar(QWidget* parent, const layout::TScrollBarSpec& stored)
    : QScrollBar(Qt::Horizontal, parent),
      largeChange_(stored.LargeChange)
{
    setRange(stored.Min, stored.Max);
    setValue(stored.Position);
    setSingleStep(stored.SmallChange);
    // Qt sizes the thumb from the page step; keep it at the standard size and do the
    // page moves here instead.
    setPageStep(0);
    connect(this, &QAbstractSlider::actionTriggered, this, [this](int action) {
        if (action == SliderPageStepAdd)
            setSliderPosition(std::min(maximum(), value() + largeChange_));
        else if (action == SliderPageStepSub)
            setSliderPosition(std::max(minimum(), value() - largeChange_));
    });
}

void TScrollBar::keyPressEvent(QKeyEvent* event)
{
    // Left and up lower the position, right and down raise it, as on the classic desktop
    // (Qt's scroll bars invert the arrows).
    switch (event->key()) {
    case Qt::Key_Left:
    case Qt::Key_Up: triggerAction(SliderSingleStepSub); break;
    case Qt::Key_Right:
    case Qt::Key_Down: triggerAction(SliderSingleStepAdd); break;
    case Qt::Key_PageUp: triggerAction(SliderPageStepSub); break;
    case Qt::Key_PageDown: triggerAction(SliderPageStepAdd); break;
    case Qt::Key_Home: triggerAction(SliderToMinimum); break;
    case Qt::Key_End: triggerAction(SliderToMaximum); break;
    default: QScrollBar::keyPressEvent(event); return;
    }
    event->accept();
}

void TScrollBar::wheelEvent(QWheelEvent* event)
{
    // One arrow step per notch, turning up moving to the left; Qt would step by the page
    // step, which is kept at 0 here.
    const QPoint delta = event->angleDelta();
    wheelRemainder_ += delta.y() != 0 ? delta.y() : delta.x();
    constexpr int notch = 120;
    for (; wheelRemainder_ >= notch; wheelRemainder_ -= notch)
        triggerAction(SliderSingleStepSub);
    for (; wheelRemainder_ <= -notch; wheelRemainder_ += notch)
        triggerAction(SliderSingleStepAdd);
    event->accept();
}

}  // namespace keilfeld
