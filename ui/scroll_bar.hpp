#pragma once
// A horizontal scroll bar with a thumb of the standard size whatever its page step: the
// arrows move by SmallChange, the track and page keys by LargeChange, Home and End to the
// ends. Its value changes only when the clamped position really differs.

#include "ui/form_layout.hpp"

#include <QScrollBar>

namespace keilfeld {

class TScrollBar : public QScrollBar {
public:
    TScrollBar(QWidget* parent, const layout::TScrollBarSpec& stored);

    int Position() const { return value(); }

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;

private:
    int largeChange_;
    int wheelRemainder_ = 0;  // part of a notch that fine-grained wheels have turned
};

}  // namespace keilfeld
