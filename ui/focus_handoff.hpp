#pragma once
// A button that hides itself hands the keyboard focus to the one that takes its place, so
// the focus does not wander on to the next control in tab order (the readout, which would
// select its text for the next key to overwrite).

class QWidget;

namespace keilfeld {

// Hides control. If it held its window's focus, the focus goes to successor, or to fallback
// where successor cannot take it (hidden or disabled).
void HideHandingFocusTo(QWidget* control, QWidget* successor, QWidget* fallback);

}  // namespace keilfeld
