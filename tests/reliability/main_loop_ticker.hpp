#pragma once
// A test's steps, taken one per event-loop pass: the next pass is asked for before a step
// runs, so steps go on inside a run that a step began (its message processing takes them),
// inside a modal box, and in the main loop alike.

#include <QObject>

#include <functional>
#include <utility>

namespace keilfeld::testing {

class TTicker : public QObject {
public:
    explicit TTicker(std::function<void()> step) : step_(std::move(step)) {}

    void Start()
    {
        stopped_ = false;
        Post();
    }
    void Stop() { stopped_ = true; }

private:
    void Post()
    {
        QMetaObject::invokeMethod(
            this,
            [this] {
                if (stopped_)
                    return;
                Post();
                step_();
            },
            Qt::QueuedConnection);
    }

    std::function<void()> step_;
    bool stopped_ = true;
};

}  // namespace keilfeld::testing
