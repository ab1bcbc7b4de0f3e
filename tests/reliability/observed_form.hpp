#pragma once
// The real window, shown and activated on the program's all-zero state, telling whether the
// run is in the message processing that begins a drawing.

#include "tests/support/shown_form_test.hpp"
#include "ui/form.hpp"

#include <QApplication>

namespace keilfeld::testing {

class TObservedForm : public TForm1 {
public:
    // True while the messages that begin a drawing are processed, in the middle of a pass;
    // otherwise the run's message processing is at the end of a step, or its hold.
    bool Drawing() const { return RunHost.ProcessingDrawingMessages(); }
};

class ObservedFormTest : public ShownFormTest<TObservedForm> {
protected:
    void SetUp() override
    {
        ShownFormTest::SetUp();
        // "Ende" would end the test process; here it only closes the window.
        form->EndProgram = [](int) {};
    }
};

}  // namespace keilfeld::testing
