#pragma once
// The real window, shown and activated on the program's all-zero state, with the run's
// end-of-step report kept: the form hands only the step number on to its StepObserver,
// and these tests also need the active count the run reports with it.

#include "form.hpp"
#include "run_control.hpp"
#include "shown_form_test.hpp"

#include <QApplication>

#include <cstdint>
#include <functional>

namespace keilfeld::testing {

class TObservedForm : public TForm1 {
public:
    // Runs at the end of every step, before the form's own StepObserver.
    std::function<void(std::int64_t step, int activeCount)> OnStepEnded;

    void StepEnded(std::int64_t Step, int ActiveCount) override
    {
        if (OnStepEnded)
            OnStepEnded(Step, ActiveCount);
        TForm1::StepEnded(Step, ActiveCount);
    }

    // True while the messages that begin a drawing are processed, in the middle of a pass;
    // otherwise the run's message processing is at the end of a step, or its hold.
    bool Drawing() const { return drawing_; }
    void DrawingBegins(std::int64_t Step, int Index) override
    {
        drawing_ = true;
        TForm1::DrawingBegins(Step, Index);
    }
    void ProcessMessages() override
    {
        TForm1::ProcessMessages();
        drawing_ = false;
    }

private:
    bool drawing_ = false;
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
