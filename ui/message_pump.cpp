#include "ui/message_pump.hpp"

#include <QAbstractEventDispatcher>

#include <algorithm>
#include <utility>

namespace keilfeld {

bool TMessagePump::DispatchPending()
{
    QAbstractEventDispatcher* dispatcher = QAbstractEventDispatcher::instance();
    return dispatcher && dispatcher->processEvents(QEventLoop::AllEvents);
}

bool TMessagePump::DispatchWaiting()
{
    QAbstractEventDispatcher* dispatcher = QAbstractEventDispatcher::instance();
    return dispatcher && dispatcher->processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents);
}

TMessagePump::TMessagePump(std::function<bool()> processPending, std::function<TClock::time_point()> now,
                           std::function<bool()> waitPending)
    : processPending_(std::move(processPending)),
      waitPending_(std::move(waitPending)),
      now_(std::move(now))
{
}

void TMessagePump::WaitForMessages()
{
    // Whatever ends the hold comes as a message, so waiting for one loses nothing; and once
    // the run goes on, its next pass is not held back by a quiet stretch from before.
    quietUntil_ = TClock::time_point::min();
    ++passes_;
    waitPending_();
}

void TMessagePump::WakeBy(TClock::time_point when)
{
    if (when < wakeBy_)
        wakeBy_ = when;
    if (quietUntil_ != TClock::time_point::min() && when < quietUntil_)
        quietUntil_ = when;
}

void TMessagePump::ProcessMessages()
{
    // Only a pass that found nothing starts a quiet stretch, so the clock is read only then,
    // on the calls inside the stretch, and while something is due.
    if (quietUntil_ != TClock::time_point::min()) {
        const TClock::time_point now = now_();
        if (now < quietUntil_)
            return;
        quietUntil_ = TClock::time_point::min();
    }
    // A pass from the moment on takes what was due.
    if (wakeBy_ != TClock::time_point::max() && now_() >= wakeBy_)
        wakeBy_ = TClock::time_point::max();
    ++passes_;
    if (!processPending_())
        quietUntil_ = std::min(now_() + QuietInterval, wakeBy_);
}

}  // namespace keilfeld
