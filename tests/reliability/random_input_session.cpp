/*
 * Drives the form through a chain of queued Tick calls, each of which sends at most one input
 * event itself or waits. A Tick queues its successor before it sends, so when a handler processes
 * messages inside a run, further Ticks nest in it and the input goes on. The model checks the
 * window before and after an event, and the first difference starts the finish. A Close event
 * caught by the filter drops the remaining input; once the main loop has ended, Run either stops
 * or queues a "Start" and enters the loop again.
 */
#include "tests/reliability/random_input_session.hpp"

#include "simulation/wave_fronts.hpp"
#include "tests/reliability/observed_form.hpp"

#include <QApplication>
#include <QMessageBox>
#include <QTest>
#include <QWindow>

namespace keilfeld::testing {

namespace {
constexpr std::size_t RecentEvents = 8;
}

TRandomInputSession::TRandomInputSession(TObservedForm& form, std::uint64_t seed, std::int64_t events)
    : form_(form),
      seed_(seed),
      target_(events),
      random_(seed, form),
      input_(form),
      model_(form)
{
    otherWindow_.setWindowTitle("another program");
    otherWindow_.setGeometry(900, 100, 200, 100);
    otherWindow_.show();
    // Showing the second window can take the activation away, so the form gets it back before any
    // input is sent.
    form_.activateWindow();
    if (!QTest::qWaitForWindowActive(&form_))
        Fail("the window did not become active again");

    form_.installEventFilter(this);
    form_.EndProgram = [this](int exitCode) {
        ++report_.EndeRequests;
        if (exitCode != 0 || form_.Simulation.Paused || !form_.Simulation.Stopped)
            Fail("Ende asked to end with code " + std::to_string(exitCode) +
                 (form_.Simulation.Paused ? ", Paused" : "") + (form_.Simulation.Stopped ? "" : ", Stopped false"));
    };
    form_.RunHost.OnStepEnded = [this](std::int64_t step, int activeCount) {
        ++report_.Steps;
        report_.RunsBegun += step == 1;
        report_.MaxActiveCount = std::max(report_.MaxActiveCount, activeCount);
        if (activeCount < 1 || activeCount > WaveFrontCount)
            Fail("ActiveCount " + std::to_string(activeCount) + " at the end of step " + std::to_string(step));
    };
    clock_.start();
}

TRandomInputSession::~TRandomInputSession()
{
    // The filter and both callbacks refer to this session, while the form is only borrowed and may
    // live on, so they are taken off here.
    form_.removeEventFilter(this);
    form_.RunHost.OnStepEnded = nullptr;
    form_.EndProgram = nullptr;
}

TRandomInputReport TRandomInputSession::Run()
{
    // With Qt's own quit on the last closed window turned off, exec returns only when asked to,
    // which lets AfterMainLoop tie each return to a close request.
    QApplication::setQuitOnLastWindowClosed(false);
    if (const std::string difference = model_.Check(); !difference.empty())
        Fail("before the first event: " + difference);
    Schedule();
    while (true) {
        const int exitCode = QApplication::exec();
        AfterMainLoop(exitCode);
        if (finishing_)
            break;
        // Taken up again where it stood, with a "Start".
        for (TInputEvent& event : random_.ClickStart())
            queue_.push_back(std::move(event));
        Schedule();
    }
    report_.Handlers = model_.Counts();
    return report_;
}

void TRandomInputSession::AfterMainLoop(int exitCode)
{
    if (!closing_) {
        Fail("the main loop ended without a close request");
        finishing_ = true;
        return;
    }
    // Cleared before the loop is entered again, because Tick sends nothing while closing_ is set.
    closing_ = false;
    ++report_.ClosesAnswered;
    // The close query was answered: a run in progress has completed its step and ended.
    if (exitCode != 0)
        Fail("the main loop ended with code " + std::to_string(exitCode));
    else if (form_.Simulation.RunExecuting)
        Fail("a run still executes after the main loop ended");
    else if (!form_.Simulation.Stopped || form_.Simulation.Paused)
        Fail("after the close query: Stopped " + std::to_string(form_.Simulation.Stopped) + ", Paused " +
             std::to_string(form_.Simulation.Paused));
    else if (const std::string difference = model_.Check(); !difference.empty())
        Fail("after the main loop ended: " + difference);
}

void TRandomInputSession::Schedule()
{
    // At most one Tick is pending. A second chain, such as Run would start when a close left a
    // Tick queued, would count pauses down twice as fast.
    if (scheduled_)
        return;
    scheduled_ = true;
    QMetaObject::invokeMethod(
        this, [this] { Tick(); }, Qt::QueuedConnection);
}

// False when no event is being handled. A "Start" sent while idle leaves a frame holding false,
// and once RunExecuting is true the result is false, so input goes on. An event sent during a run
// leaves true, so Ticks nested in its handler send nothing.
bool TRandomInputSession::NestedOutsideARun() const
{
    // Events arrive inside another event only when that one was a "Start" that began a
    // run: its message processing is where the user's next input is taken.
    return !frames_.empty() && (frames_.back().RunWasExecuting || !form_.Simulation.RunExecuting);
}

void TRandomInputSession::Tick()
{
    scheduled_ = false;
    if (QWidget* modal = QApplication::activeModalWidget()) {
        const auto* box = qobject_cast<QMessageBox*>(modal);
        Fail("an error box appeared: " + (box ? box->text().toStdString() : std::string("(a modal window)")));
        modal->close();
    }
    // Queued ahead of every return below, so that neither a wait nor a long handler breaks the
    // chain.
    Schedule();
    if (NestedOutsideARun())
        return;
    model_.ObserveRun();
    if (const std::string difference = model_.Check(); !difference.empty())
        Fail(difference);
    if (closing_)
        return;
    // A Hold of 300 taken at clock 1000 sets 1300; Ticks return until then, and the first one past
    // it goes on to the next event.
    if (holdUntil_ >= 0) {
        if (clock_.elapsed() < holdUntil_)
            return;
        holdUntil_ = -1;
    }
    // A Pause of 3 lets three Ticks count down to 0 and return, so the next event goes out in the
    // fourth Tick after the one that took the pause.
    if (pausePasses_ > 0) {
        --pausePasses_;
        return;
    }
    // The target is tested only between actions, so a press still gets its release and Events may
    // end above target_. The last close request is not counted.
    if (queue_.empty()) {
        if (finishing_ || report_.Events >= target_) {
            finishing_ = true;
            Send(TInputEvent::Other(TInputEvent::TKind::CloseFromWindowSystem, "the last close request"));
            return;
        }
        for (TInputEvent& event : random_.NextAction())
            queue_.push_back(std::move(event));
    }
    // Moved out of the queue first, because Send can nest Ticks that pop further events, and a
    // close clears the queue.
    const TInputEvent event = std::move(queue_.front());
    queue_.pop_front();
    if (event.Kind == TInputEvent::TKind::Pause) {
        pausePasses_ = event.Amount;
        return;
    }
    if (event.Kind == TInputEvent::TKind::Hold) {
        holdUntil_ = clock_.elapsed() + event.Amount;
        return;
    }

    ++report_.Events;
    report_.EventsDuringRuns += form_.Simulation.RunExecuting;
    // Noted before the send, so a failure raised while the event is handled lists that event last.
    recent_.push_back(event.What);
    if (recent_.size() > RecentEvents)
        recent_.pop_front();
    // Nested Ticks push and pop their own frames inside Send, so the back is the innermost event
    // still being handled. For a "Start" that begins a run, the pop waits until that run has
    // ended.
    frames_.push_back({form_.Simulation.RunExecuting});
    Send(event);
    frames_.pop_back();
    model_.ObserveRun();
    if (const std::string difference = model_.Check(); !difference.empty())
        Fail(difference);
}

void TRandomInputSession::Send(const TInputEvent& event)
{
    using TKind = TInputEvent::TKind;
    // The clock moves first, so the event carries the advanced time.
    input_.Advance(event.ClockAdvance);
    switch (event.Kind) {
    case TKind::MousePress: input_.MousePress(event.At); break;
    case TKind::MouseMove: input_.MouseMove(event.At); break;
    case TKind::MouseRelease: input_.MouseRelease(event.At); break;
    case TKind::KeyPress: input_.Key(QEvent::KeyPress, event.Key, event.Modifiers, event.Text, event.AutoRepeat); break;
    case TKind::KeyRelease: input_.Key(QEvent::KeyRelease, event.Key, event.Modifiers, event.Text, false); break;
    case TKind::Wheel: input_.Wheel(event.At, event.Amount); break;
    case TKind::ClickDirectly: TRealInput::ClickDirectly(*event.Target, event.At); break;
    case TKind::SwitchAway: otherWindow_.activateWindow(); break;
    case TKind::SwitchBack: form_.activateWindow(); break;
    case TKind::CloseFromWindowSystem: input_.CloseFromWindowSystem(); break;
    case TKind::CloseWindow: form_.close(); break;
    case TKind::Pause:
    case TKind::Hold: break;
    }
}

// Sees the Close event before the form does. The rest of the current action and any wait are
// dropped, and the base class returns false, so the form still receives the event.
bool TRandomInputSession::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == &form_ && event->type() == QEvent::Close) {
        // The form's close query runs next and ends the main loop.
        closing_ = true;
        queue_.clear();
        pausePasses_ = 0;
        holdUntil_ = -1;
        model_.CloseQueryRan();
    }
    return QObject::eventFilter(watched, event);
}

// Keeps only the first failure, as later ones may merely follow from it, but finishing_ is set
// each time. Events already queued are still sent before the last close.
void TRandomInputSession::Fail(const std::string& what)
{
    finishing_ = true;
    if (!report_.Failure.empty())
        return;
    std::string failure = "seed " + std::to_string(seed_) + ", event " + std::to_string(report_.Events) + ": " + what +
                          "\n  the last events, oldest first:";
    for (const std::string& event : recent_)
        failure += "\n    " + event;
    report_.Failure = failure;
}

}  // namespace keilfeld::testing
