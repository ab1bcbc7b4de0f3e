#include "message_pump.hpp"

#include <QAbstractEventDispatcher>

#include <utility>

namespace keilfeld {

bool TMessagePump::DispatchPending()
{
    QAbstractEventDispatcher* dispatcher = QAbstractEventDispatcher::instance();
    return dispatcher && dispatcher->processEvents(QEventLoop::AllEvents);
}

TMessagePump::TMessagePump(std::function<bool()> processPending, std::function<TClock::time_point()> now)
    : processPending_(std::move(processPending)), now_(std::move(now))
{
}

void TMessagePump::ProcessMessages()
{
    // Only a pass that found nothing starts a quiet stretch, so the clock is read only then
    // and on the calls inside the stretch.
    if (quietUntil_ != TClock::time_point::min()) {
        const TClock::time_point now = now_();
        if (now < quietUntil_)
            return;
        quietUntil_ = TClock::time_point::min();
    }
    ++passes_;
    if (!processPending_())
        quietUntil_ = now_() + QuietInterval;
}

}  // namespace keilfeld
