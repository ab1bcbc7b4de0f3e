// Pending messages: processed at every call while they keep coming, skipped for at most the
// quiet interval after a pass that found none, and never past the moment something falls due.

#include "ui/message_pump.hpp"

#include <QCoreApplication>
#include <QObject>

#include <gtest/gtest.h>

#include <chrono>
#include <vector>

namespace keilfeld {
namespace {

using namespace std::chrono_literals;
using TClock = TMessagePump::TClock;

// A clock the test moves by hand.
struct TManualClock {
    TClock::time_point now{};
    std::function<TClock::time_point()> Reader()
    {
        return [this] { return now; };
    }
};

struct TCall {
    std::chrono::microseconds at;  // clock at the call, from the start
    bool pending;                  // whether a pass at this call would find something
    bool expectPass;
};

TEST(MessagePumpTest, PassesWhileMessagesComeAndRestsAfterAnEmptyPass)
{
    constexpr auto Quiet = TMessagePump::QuietInterval;
    const std::vector<TCall> calls{
        {0us, true, true},                                      // first call: always a pass
        {0us, true, true},                                      // the last pass found something: pass again at once
        {1us, false, true},                                     // finds nothing: a quiet stretch begins at 1 us
        {2us, true, false},                                     // a message arrived, but it waits for the stretch
        {Quiet, true, false},                                   // 1 us short of the end
        {Quiet + 1us, true, true},                              // the stretch is over
        {Quiet + 1us, false, true},                             // nothing left: a new stretch from here
        {Quiet + 2us, false, false}, {3 * Quiet, false, true},  // long after: pass, still nothing
        {3 * Quiet, false, false},
    };
    TManualClock clock;
    bool pending = false;
    int passes = 0;
    TMessagePump pump([&] { return ++passes, pending; }, clock.Reader());
    for (std::size_t i = 0; i < calls.size(); ++i) {
        clock.now = TClock::time_point{} + calls[i].at;
        pending = calls[i].pending;
        const int before = passes;
        pump.ProcessMessages();
        EXPECT_EQ(passes - before, calls[i].expectPass ? 1 : 0) << "call " << i;
    }
    EXPECT_EQ(pump.Passes(), static_cast<std::uint64_t>(passes));
}

// A frame that falls due inside a quiet stretch is taken then, not at the stretch's end, both
// when it was announced before the stretch began and during it; once taken, stretches are whole.
TEST(MessagePumpTest, QuietStretchEndsWhenSomethingFallsDue)
{
    constexpr auto Quiet = TMessagePump::QuietInterval;
    TManualClock clock;
    int passes = 0;
    TMessagePump pump([&] { return ++passes, false; }, clock.Reader());
    const auto passAt = [&](std::chrono::microseconds at) {
        clock.now = TClock::time_point{} + at;
        const int before = passes;
        pump.ProcessMessages();
        return passes - before == 1;
    };

    pump.WakeBy(TClock::time_point{} + Quiet / 2);  // due before the stretch begins
    EXPECT_TRUE(passAt(0us));                       // nothing found: quiet until due
    EXPECT_FALSE(passAt(Quiet / 2 - 1us));
    EXPECT_TRUE(passAt(Quiet / 2));  // takes what was due; a whole stretch again
    EXPECT_FALSE(passAt(Quiet / 2 + Quiet - 1us));
    pump.WakeBy(TClock::time_point{} + Quiet);  // due inside the running stretch
    EXPECT_FALSE(passAt(Quiet - 1us));
    EXPECT_TRUE(passAt(Quiet));
    EXPECT_FALSE(passAt(2 * Quiet - 1us));
    EXPECT_TRUE(passAt(2 * Quiet));
}

// With Qt's own dispatcher: a queued call is handled by the next pass, and a pass with nothing
// queued starts the quiet stretch that a later queued call then waits out.
TEST(MessagePumpTest, HandlesQueuedCallsThroughQtsDispatcher)
{
    while (TMessagePump::DispatchPending()) {
    }
    TManualClock clock;
    TMessagePump pump(TMessagePump::DispatchPending, clock.Reader());
    QObject receiver;
    int handled = 0;
    const auto post = [&] {
        QMetaObject::invokeMethod(
            &receiver, [&] { ++handled; }, Qt::QueuedConnection);
    };

    post();
    pump.ProcessMessages();
    EXPECT_EQ(handled, 1);
    post();
    pump.ProcessMessages();  // the last pass did something: no rest
    EXPECT_EQ(handled, 2);

    pump.ProcessMessages();  // nothing queued: the quiet stretch begins
    post();
    pump.ProcessMessages();
    EXPECT_EQ(handled, 2) << "handled inside the quiet stretch";
    clock.now += TMessagePump::QuietInterval;
    pump.ProcessMessages();
    EXPECT_EQ(handled, 3);
}

}  // namespace
}  // namespace keilfeld
