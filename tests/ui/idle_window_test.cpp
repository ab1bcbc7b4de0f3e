// A window with nothing to do leaves the processor alone: the frame clock rests while no
// drawing waits to be shown, and a paused run waits for messages instead of asking for them
// over and over.

#include "tests/ui/form_fixture.hpp"

#include <QTimer>

namespace keilfeld::testing {
namespace {

using IdleWindowTest = FormTest;

TEST_F(IdleWindowTest, FrameClockRunsOnlyWhileSomethingWaitsToBeShown)
{
    TScenePanel& scene = *form->Panel1;
    long long updatesBefore = 0;
    TUiScript script(*form);
    // No clock of the window wakes it before any run: neither the frame clock nor another.
    const auto atRest = [&] {
        for (const QTimer* clock : form->findChildren<QTimer*>())
            if (clock->isActive())
                return false;
        return !scene.FrameClockRunning();
    };
    script.Then([&] { Click(form->Button6); })
        .WaitUntil("the window's clocks at rest before any run", atRest)
        .Then([&] {
            // A repaint wakes it, and the next frame shows it.
            updatesBefore = scene.ScreenUpdates();
            form->RunHost.RefreshPaintBox();
            EXPECT_TRUE(scene.FrameClockRunning());
        })
        .WaitUntil("the repaint shown and the clock at rest again",
                   [&] { return scene.ScreenUpdates() > updatesBefore && !scene.FrameClockRunning(); })
        .Then([&] { Click(form->Button1); })
        .WaitUntil("wave fronts on the screen", [&] { return SilverPixels() > 20 && scene.FrameClockRunning(); })
        .Then([&] { Click(form->Button3); })
        .WaitUntil("the clocks at rest in the hold", atRest)
        .Then([&] {
            // Whatever was drawn before the pause has reached the screen.
            EXPECT_TRUE(scene.Surface().TakeDisplayDirty().isEmpty());
            form->Simulation.Paused = false;
            form->Simulation.Stopped = true;
        });
    EXPECT_EQ(script.Run(5000), "");
}

TEST_F(IdleWindowTest, PausedRunWaitsForMessages)
{
    // Half a second of hold with nothing happening but the window's own timers. Asking the
    // dispatcher again and again would take a pass at least every quiet interval (250 us),
    // some two thousand; waiting wakes only for the timers and the last frame.
    constexpr int HoldMs = 500;
    std::uint64_t passesAtPause = 0, passesInHold = 0;
    bool held = false;
    TUiScript script(*form);
    script.Then([&] { Click(form->Button6); }).Then([&] { Click(form->Button1); }).WaitForStep(100).Then([&] {
        // The script's last look: nothing but the hold follows until the timer below.
        Click(form->Button3);
        passesAtPause = form->RunHost.MessagePump.Passes();
        QTimer::singleShot(HoldMs, form.get(), [&] {
            passesInHold = form->RunHost.MessagePump.Passes() - passesAtPause;
            held = form->Simulation.Paused && form->Simulation.RunExecuting;
            Click(form->Button4);
            form->Simulation.Stopped = true;
        });
    });
    EXPECT_EQ(script.Run(), "");
    EXPECT_TRUE(held);
    EXPECT_GE(passesInHold, 1u);
    EXPECT_LE(passesInHold, 20u);
}

}  // namespace
}  // namespace keilfeld::testing
