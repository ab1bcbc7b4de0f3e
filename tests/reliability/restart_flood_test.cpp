// "Start" again and again while a run steps and while it holds: every click begins the
// simulation afresh at the first run's stack depth, and after the flood the run is exactly
// where a single "Start" puts it.

#include "main_loop_ticker.hpp"
#include "panel.hpp"
#include "real_input_form_test.hpp"
#include "scene_panel.hpp"
#include "scroll_bar.hpp"

#include <QImage>
#include <QPushButton>
#include <QWindow>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <optional>
#include <random>
#include <string>
#include <vector>

namespace keilfeld::testing {
namespace {

constexpr int Starts = 10000;
// Steps a run takes before it is compared: past wave front 1's second drawing.
constexpr std::int64_t ComparedStep = 300;

// What a run has made of the table, the active count and the scene at one step.
struct TRunSnapshot {
    std::vector<TWaveFront> Table;
    int ActiveCount = 0;
    QImage Scene;
};

std::string Difference(const TRunSnapshot& expected, const TRunSnapshot& actual)
{
    if (expected.Table.empty() || actual.Table.empty())
        return "no snapshot";
    if (actual.ActiveCount != expected.ActiveCount)
        return "ActiveCount " + std::to_string(actual.ActiveCount) + " instead of " +
               std::to_string(expected.ActiveCount);
    for (int i = 0; i < WaveFrontCount; ++i)
        for (int p = 0; p < 4; ++p) {
            const TWavePoint& a = actual.Table[static_cast<std::size_t>(i)][p];
            const TWavePoint& e = expected.Table[static_cast<std::size_t>(i)][p];
            if (a.X != e.X || a.Y != e.Y || a.VX != e.VX || a.VY != e.VY || a.AX != e.AX || a.AY != e.AY ||
                a.ScreenX != e.ScreenX || a.ScreenY != e.ScreenY || a.Ticks != e.Ticks)
                return "wave front " + std::to_string(i + 1) + " point " + std::to_string(p);
        }
    if (actual.Scene != expected.Scene)
        return "the scene";
    return {};
}

class RestartFloodTest : public RealInputFormTest {
protected:
    TRunSnapshot Snapshot(int activeCount)
    {
        TRunSnapshot snapshot;
        for (int i = 1; i <= WaveFrontCount; ++i)
            snapshot.Table.push_back(WaveFronts[i]);
        snapshot.ActiveCount = activeCount;
        snapshot.Scene = form->Panel1->Surface().Image().copy();
        return snapshot;
    }

    // The control panel as a single "Start" leaves it, with its run executing.
    void ExpectRunningState(const char* when)
    {
        SCOPED_TRACE(when);
        EXPECT_TRUE(RunExecuting());
        EXPECT_FALSE(RestartRequested());
        EXPECT_FALSE(form->Button3->isHidden());
        EXPECT_TRUE(form->Button4->isHidden());
        EXPECT_TRUE(form->Button4->isEnabled());
        EXPECT_FALSE(form->ScrollBar1->isEnabled());
        EXPECT_FALSE(form->ScrollBar2->isEnabled());
        EXPECT_FALSE(Paused);
        EXPECT_FALSE(Stopped);
        EXPECT_EQ(SpeedSetting, 20);
        EXPECT_EQ(FieldStrength, -5000.0L);
    }

};

TEST_F(RestartFloodTest, TenThousandStartsWhileRunningAndWhileHoldingStayAtOneDepth)
{
    enum class TPhase { Reference, FloodRunning, AfterRunning, Pausing, FloodHolding, AfterHolding, Closing };
    TPhase phase = TPhase::Reference;
    std::mt19937 random(2024);
    int starts = 0, passesToWait = 0;
    std::uintptr_t outsideTheRun = 0;  // the depth of the step that clicked the first "Start"
    std::uintptr_t stepShallowest = UINTPTR_MAX, stepDeepest = 0, clickShallowest = UINTPTR_MAX, clickDeepest = 0;
    int activeCount = 0;
    TRunSnapshot reference, afterRunning, afterHolding;

    form->OnStepEnded = [&](std::int64_t, int count) { activeCount = count; };
    form->StepObserver = [&](std::int64_t step) {
        const auto depth = reinterpret_cast<std::uintptr_t>(__builtin_frame_address(0));
        stepShallowest = std::min(stepShallowest, depth);
        stepDeepest = std::max(stepDeepest, depth);
        if (step != ComparedStep)
            return;
        if (phase == TPhase::Reference) {
            reference = Snapshot(activeCount);
            phase = TPhase::FloodRunning;
        } else if (phase == TPhase::AfterRunning) {
            afterRunning = Snapshot(activeCount);
            ExpectRunningState("after the flood while running");
            phase = TPhase::Pausing;
        } else if (phase == TPhase::AfterHolding) {
            afterHolding = Snapshot(activeCount);
            ExpectRunningState("after the flood while holding");
            phase = TPhase::Closing;
        }
    };
    auto clickStart = [&] {
        const auto depth = reinterpret_cast<std::uintptr_t>(__builtin_frame_address(0));
        clickShallowest = std::min(clickShallowest, depth);
        clickDeepest = std::max(clickDeepest, depth);
        Click(*form->Button1);
        ++starts;
    };

    TTicker ticker([&] {
        if (passesToWait > 0) {
            --passesToWait;
            return;
        }
        switch (phase) {
        case TPhase::Reference:
            if (!RunExecuting()) {
                outsideTheRun = reinterpret_cast<std::uintptr_t>(__builtin_frame_address(0));
                Click(*form->Button6);
                Click(*form->Button1);  // holds this pass until the run ends
            }
            break;
        case TPhase::FloodRunning:
            // Some clicks come between two drawings of a pass, some at the end of a step.
            clickStart();
            passesToWait = std::uniform_int_distribution<int>(0, 3)(random);
            if (starts == Starts)
                phase = TPhase::AfterRunning;
            break;
        case TPhase::Pausing:
            Click(*form->Button3);
            passesToWait = std::uniform_int_distribution<int>(0, 3)(random);
            phase = TPhase::FloodHolding;
            break;
        case TPhase::FloodHolding:
            // A pass in progress is completed first; then the run holds.
            if (form->Drawing())
                break;
            EXPECT_TRUE(Paused);
            clickStart();
            if (starts == 2 * Starts)
                phase = TPhase::AfterHolding;
            else
                phase = TPhase::Pausing;
            break;
        case TPhase::AfterRunning:
        case TPhase::AfterHolding: break;
        case TPhase::Closing: {
            input->CloseFromWindowSystem();
            break;
        }
        }
    });
    ticker.Start();
    QApplication::setQuitOnLastWindowClosed(false);
    EXPECT_EQ(QApplication::exec(), 0);
    ticker.Stop();

    // The stack grows downwards. A click taken inside the run lies one run deeper than the
    // click that began it; a restart that nested would add that much again for every click.
    const std::uintptr_t oneRunDeeper = outsideTheRun - clickShallowest;
    std::printf("%d Start clicks (%d while the run stepped, %d while it held); every step at one stack depth "
                "(spread %zu bytes); the clicks within %zu bytes, where one nested run costs %zu\n",
                starts, Starts, starts - Starts, static_cast<std::size_t>(stepDeepest - stepShallowest),
                static_cast<std::size_t>(clickDeepest - clickShallowest), static_cast<std::size_t>(oneRunDeeper));
    EXPECT_EQ(starts, 2 * Starts);
    EXPECT_EQ(stepDeepest - stepShallowest, 0u) << "every step at the first run's stack depth";
    ASSERT_GT(outsideTheRun, clickDeepest);
    EXPECT_LT(clickDeepest - clickShallowest, oneRunDeeper / 2);
    EXPECT_EQ(Difference(reference, afterRunning), "");
    EXPECT_EQ(Difference(reference, afterHolding), "");
    EXPECT_FALSE(RunExecuting());
}

}  // namespace
}  // namespace keilfeld::testing
