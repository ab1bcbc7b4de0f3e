#pragma once
// Drives the window the way a user does while a run holds the "Start" handler: every step
// is taken from the event loop, and the next look is scheduled before a step begins, so it
// also comes when the step blocks inside a run's message processing or a modal box. The
// script holds the form's step hook while it lives, so it can wait for a step and act at a
// step's end as well.

#include "simulation/wave_fronts.hpp"
#include "tests/support/emulation.hpp"
#include "ui/form.hpp"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QObject>
#include <QPointer>
#include <QTimer>

#include <cstdint>
#include <deque>
#include <functional>
#include <string>
#include <utility>

namespace keilfeld::testing {

class TUiScript {
public:
    // How often the script looks at its next step. Every millisecond leaves the run's message
    // processing its quiet stretches; every pass of event processing lets a script act between
    // two drawings of a pass, at a step's end and in a run's hold, one pass at a time.
    enum class TPace { EveryMillisecond, EveryPass };

    explicit TUiScript(TForm1& form, TPace pace = TPace::EveryMillisecond) : form_(&form), pace_(pace)
    {
        form.RunHost.OnStepEnded = [this](std::int64_t step, int activeCount) { StepEnded(step, activeCount); };
    }
    ~TUiScript()
    {
        if (form_)
            form_->RunHost.OnStepEnded = nullptr;
    }
    TUiScript(const TUiScript&) = delete;
    TUiScript& operator=(const TUiScript&) = delete;

    // A step that acts at once; the next one comes at the next look.
    TUiScript& Then(std::function<void()> action)
    {
        steps_.push_back({std::move(action), {}, 0, "an action"});
        return *this;
    }
    // A step that waits, without blocking the event loop, until condition holds; the step
    // after it follows in the same look.
    TUiScript& WaitUntil(std::string what, std::function<bool()> condition)
    {
        steps_.push_back({{}, std::move(condition), 0, std::move(what)});
        return *this;
    }
    // Waits until the window's run has ended step n (or a later one).
    TUiScript& WaitForStep(std::int64_t n)
    {
        return WaitUntil("the end of step " + std::to_string(n), [this, n] { return step_ >= n; });
    }
    // Waits the given number of looks: passes of event processing at the pace EveryPass.
    TUiScript& WaitPasses(int passes)
    {
        return WaitUntil(std::to_string(passes) + " passes", [left = passes]() mutable { return left-- <= 0; });
    }
    // A step that waits for the end of step n of a run and acts right there, inside the run,
    // before the step's message processing.
    TUiScript& AtStepEnd(std::int64_t n, std::function<void()> action)
    {
        steps_.push_back({std::move(action), {}, n, "the end of step " + std::to_string(n)});
        return *this;
    }
    // From now on, told of the end of every step before any step of the script is.
    void OnEveryStep(std::function<void(std::int64_t step, int activeCount)> observer)
    {
        everyStep_ = std::move(observer);
    }

    // The last step the window's run has ended.
    std::int64_t Step() const { return step_; }
    // True in the script's first look after a step ended: at the pace EveryPass, the pass of
    // that step's own message processing.
    bool StepJustEnded() const { return stepJustEnded_; }

    // Begins the steps from whatever event loop runs next; a step that times out ends the
    // main loop with exit code 1.
    void Start(int timeoutMs = 20000)
    {
        timer_.start();
        timeoutMs_ = static_cast<qint64>(timeoutMs) * EmulationSlowdown;
        QTimer::singleShot(0, &context_, [this] { Next(); });
    }

    // Runs all steps; returns an empty string or the step that timed out.
    std::string Run(int timeoutMs = 20000)
    {
        ownLoop_ = true;
        Start(timeoutMs);
        QEventLoop loop;
        while (!finished_)
            loop.processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents, 50);
        return failure_;
    }

    // After a main loop the script was started in: empty when every step was taken.
    std::string Outcome() const
    {
        if (!failure_.empty() || steps_.empty())
            return failure_;
        return "the main loop ended before: " + steps_.front().What;
    }

private:
    struct TStep {
        std::function<void()> Action;
        std::function<bool()> Condition;
        std::int64_t AtStep;  // taken at the end of this step; 0: not a step's end
        std::string What;
    };

    void Schedule()
    {
        if (pace_ == TPace::EveryPass)
            QMetaObject::invokeMethod(
                &context_, [this] { Next(); }, Qt::QueuedConnection);
        else
            QTimer::singleShot(1, &context_, [this] { Next(); });
    }

    void Next()
    {
        stepJustEnded_ = std::exchange(stepEndedSinceLook_, false);
        while (!steps_.empty()) {
            if (timer_.elapsed() > timeoutMs_)
                return Fail("timed out waiting for: " + steps_.front().What);
            TStep& front = steps_.front();
            if (front.AtStep != 0 || (front.Condition && !front.Condition())) {
                Schedule();
                return;
            }
            TStep step = std::move(front);
            steps_.pop_front();
            if (step.Action) {
                Schedule();
                step.Action();
                return;
            }
        }
        finished_ = true;
    }

    void StepEnded(std::int64_t step, int activeCount)
    {
        step_ = step;
        stepEndedSinceLook_ = true;
        if (everyStep_)
            everyStep_(step, activeCount);
        if (!steps_.empty() && steps_.front().AtStep == step) {
            TStep taken = std::move(steps_.front());
            steps_.pop_front();
            taken.Action();
        }
    }

    void Fail(std::string failure)
    {
        failure_ = std::move(failure);
        steps_.clear();
        if (form_) {  // unwinds a run the script had started
            form_->Simulation.Paused = false;
            form_->Simulation.Stopped = true;
        }
        finished_ = true;
        if (!ownLoop_)
            QCoreApplication::exit(1);
    }

    QPointer<TForm1> form_;
    TPace pace_;
    QObject context_;  // the looks still pending go with the script
    std::deque<TStep> steps_;
    std::function<void(std::int64_t, int)> everyStep_;
    std::int64_t step_ = 0;
    bool stepEndedSinceLook_ = false, stepJustEnded_ = false;
    QElapsedTimer timer_;
    qint64 timeoutMs_ = 0;
    bool ownLoop_ = false, finished_ = false;
    std::string failure_;
};

}  // namespace keilfeld::testing
