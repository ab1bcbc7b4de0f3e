// "Start" again and again while a run steps and while it holds: every click begins the
// simulation afresh at the first run's stack depth, and after the flood the run is exactly
// where a single "Start" puts it.

#include "tests/reliability/real_input_form_test.hpp"
#include "tests/support/ui_script.hpp"
#include "ui/panel.hpp"
#include "ui/scene_panel.hpp"
#include "ui/scroll_bar.hpp"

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
    TRunSnapshot Snapshot()
    {
        TRunSnapshot snapshot;
        for (int i = 1; i <= WaveFrontCount; ++i)
            snapshot.Table.push_back(form->Simulation.WaveFronts[i]);
        snapshot.ActiveCount = form->RunHost.ActiveWaveFronts();
        snapshot.Scene = form->Panel1->Surface().Image().copy();
        return snapshot;
    }

    // The control panel as a single "Start" leaves it, with its run executing.
    void ExpectRunningState(const char* when)
    {
        SCOPED_TRACE(when);
        EXPECT_TRUE(form->Simulation.RunExecuting);
        EXPECT_FALSE(form->Simulation.RestartRequested);
        EXPECT_FALSE(form->Button3->isHidden());
        EXPECT_TRUE(form->Button4->isHidden());
        EXPECT_TRUE(form->Button4->isEnabled());
        EXPECT_FALSE(form->ScrollBar1->isEnabled());
        EXPECT_FALSE(form->ScrollBar2->isEnabled());
        EXPECT_FALSE(form->Simulation.Paused);
        EXPECT_FALSE(form->Simulation.Stopped);
        EXPECT_EQ(form->Simulation.SpeedSetting, 20);
        EXPECT_EQ(form->Simulation.FieldStrength, -5000.0L);
    }
};

TEST_F(RestartFloodTest, TenThousandStartsWhileRunningAndWhileHoldingStayAtOneDepth)
{
    std::mt19937 random(2024);
    int starts = 0;
    std::uintptr_t outsideTheRun = 0;  // the depth of the step that clicked the first "Start"
    std::uintptr_t stepShallowest = UINTPTR_MAX, stepDeepest = 0, clickShallowest = UINTPTR_MAX, clickDeepest = 0;
    TRunSnapshot reference, afterRunning, afterHolding;

    TUiScript script(*form, TUiScript::TPace::EveryPass);
    script.OnEveryStep([&](std::int64_t, int) {
        const auto depth = reinterpret_cast<std::uintptr_t>(__builtin_frame_address(0));
        stepShallowest = std::min(stepShallowest, depth);
        stepDeepest = std::max(stepDeepest, depth);
    });
    auto clickStart = [&] {
        const auto depth = reinterpret_cast<std::uintptr_t>(__builtin_frame_address(0));
        clickShallowest = std::min(clickShallowest, depth);
        clickDeepest = std::max(clickDeepest, depth);
        Click(*form->Button1);
        ++starts;
    };

    script
        .Then([&] {
            outsideTheRun = reinterpret_cast<std::uintptr_t>(__builtin_frame_address(0));
            Click(*form->Button6);
            Click(*form->Button1);  // holds this pass until the run ends
        })
        .AtStepEnd(ComparedStep, [&] { reference = Snapshot(); });
    // Some clicks come between two drawings of a pass, some at the end of a step.
    // Both floods call clickStart from within a step of the script, so their depths compare.
    for (int i = 0; i < Starts; ++i)
        script.Then([&] { clickStart(); }).WaitPasses(std::uniform_int_distribution<int>(0, 3)(random));
    script.AtStepEnd(ComparedStep, [&] {
        afterRunning = Snapshot();
        ExpectRunningState("after the flood while running");
    });
    for (int i = 0; i < Starts; ++i)
        script.Then([&] { Click(*form->Button3); })
            .WaitPasses(std::uniform_int_distribution<int>(0, 3)(random))
            // A pass in progress is completed first; then the run holds.
            .WaitUntil("the pass completed", [&] { return !form->Drawing(); })
            .Then([&] {
                EXPECT_TRUE(form->Simulation.Paused);
                clickStart();
            });
    script.AtStepEnd(ComparedStep, [&] {
        afterHolding = Snapshot();
        ExpectRunningState("after the flood while holding");
    });
    script.Then([&] { input->CloseFromWindowSystem(); });
    script.Start(240000);
    QApplication::setQuitOnLastWindowClosed(false);
    EXPECT_EQ(QApplication::exec(), 0);

    // The stack grows downwards. A click taken inside the run lies one run deeper than the
    // click that began it; a restart that nested would add that much again for every click.
    const std::uintptr_t oneRunDeeper = outsideTheRun - clickShallowest;
    std::printf("%d Start clicks (%d while the run stepped, %d while it held); every step at one stack depth "
                "(spread %zu bytes); the clicks within %zu bytes, where one nested run costs %zu\n",
                starts, Starts, starts - Starts, static_cast<std::size_t>(stepDeepest - stepShallowest),
                static_cast<std::size_t>(clickDeepest - clickShallowest), static_cast<std::size_t>(oneRunDeeper));
    EXPECT_EQ(script.Outcome(), "");
    EXPECT_EQ(starts, 2 * Starts);
    EXPECT_EQ(stepDeepest - stepShallowest, 0u) << "every step at the first run's stack depth";
    ASSERT_GT(outsideTheRun, clickDeepest);
    EXPECT_LT(clickDeepest - clickShallowest, oneRunDeeper / 2);
    EXPECT_EQ(Difference(reference, afterRunning), "");
    EXPECT_EQ(Difference(reference, afterHolding), "");
    EXPECT_FALSE(form->Simulation.RunExecuting);
}

}  // namespace
}  // namespace keilfeld::testing
