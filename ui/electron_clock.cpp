/*
 * Polls the session from a timer: Wake starts it before or during a run, and a tick either lands
 * due electrons and reports a changed screen, or stops the timer once nothing can land.
 */
#include "ui/electron_clock.hpp"

#include <chrono>

namespace keilfeld {

namespace {
std::int64_t SteadyMicroseconds()
{
    return std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::steady_clock::now().time_since_epoch())
        .count();
}
}  // namespace

TElectronClock::TElectronClock(QObject* parent, TSceneSession& session, std::function<void()> changed)
    : QObject(parent),
      session_(session),
      changed_(std::move(changed)),
      timer_(this)
{
    setObjectName("ElectronClock");
    timer_.setObjectName("ElectronClockTimer");
    timer_.setInterval(IntervalMs);
    connect(&timer_, &QTimer::timeout, this, [this] { Tick(); });
}

void TElectronClock::Wake(bool starting)
{
    // starting stands in for Running(), which need not be true yet. An active timer is left alone,
    // since start() would begin its interval again.
    if (session_.ElectronsShown() && !session_.Paused() && (starting || session_.Running()) && !timer_.isActive())
        timer_.start();
}

void TElectronClock::Tick()
{
    if (!session_.ElectronsShown() || !session_.Running() || session_.Paused()) {
        timer_.stop();
        return;
    }
    session_.LandDueElectrons(SteadyMicroseconds());
    if (session_.TakeScreenFaceChanged() && changed_)
        changed_();
}

}  // namespace keilfeld
