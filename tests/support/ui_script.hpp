#pragma once
// Drives the window the way a user does while a run holds the "Start" handler: every step
// is taken from the event loop, and the next one is scheduled before a step begins, so it
// also comes when the step blocks inside a run's message processing.

#include "emulation.hpp"
#include "wave_fronts.hpp"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QTimer>

#include <deque>
#include <functional>
#include <string>

namespace keilfeld::testing {

class TUiScript {
public:
    // A step that acts at once.
    TUiScript& Then(std::function<void()> action)
    {
        steps_.push_back({std::move(action), {}, {}});
        return *this;
    }
    // A step that waits, without blocking the event loop, until condition holds.
    TUiScript& WaitUntil(std::string what, std::function<bool()> condition)
    {
        steps_.push_back({{}, std::move(condition), std::move(what)});
        return *this;
    }

    // Begins the steps from whatever event loop runs next.
    void Start(int timeoutMs = 20000)
    {
        timer_.start();
        timeoutMs_ = timeoutMs * EmulationSlowdown;
        QTimer::singleShot(0, [this] { Next(); });
    }

    // Runs all steps; returns an empty string or the step that timed out.
    std::string Run(int timeoutMs = 20000)
    {
        Start(timeoutMs);
        while (!finished_)
            loop_.processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents, 50);
        return failure_;
    }

private:
    struct TStep {
        std::function<void()> Action;
        std::function<bool()> Condition;
        std::string What;
    };

    void Next()
    {
        if (steps_.empty()) {
            finished_ = true;
            return;
        }
        if (timer_.elapsed() > timeoutMs_) {
            failure_ = "timed out waiting for: " + steps_.front().What;
            steps_.clear();
            Paused = false;  // unwinds a run the script had started
            Stopped = true;
            finished_ = true;
            return;
        }
        if (steps_.front().Condition) {
            if (steps_.front().Condition())
                steps_.pop_front();
            QTimer::singleShot(1, [this] { Next(); });
            return;
        }
        TStep step = std::move(steps_.front());
        steps_.pop_front();
        QTimer::singleShot(1, [this] { Next(); });
        step.Action();
    }

    std::deque<TStep> steps_;
    QEventLoop loop_;
    QElapsedTimer timer_;
    int timeoutMs_ = 0;
    bool finished_ = false;
    std::string failure_;
};

}  // namespace keilfeld::testing
