// Floating-point faults put into the table at random steps of a run: each one is reported
// in the error box with its German message, the run ends there, the window goes on
// answering, and the next "Start" runs normally.

#include "main_loop_ticker.hpp"
#include "real_input_form_test.hpp"
#include "scroll_bar.hpp"

#include <QAbstractButton>
#include <QMessageBox>
#include <QPushButton>
#include <QWindow>

#include <cmath>
#include <cstdio>
#include <limits>
#include <optional>
#include <random>
#include <string>
#include <vector>

namespace keilfeld::testing {
namespace {

using Limits = std::numeric_limits<Extended>;

bool Finite(Extended x) { return std::isfinite(static_cast<long double>(x)); }

struct TFault {
    const char* Name;
    void (*Inject)(TWaveFront&);
    const char* Message;
    std::int64_t StepsToReport;  // the move of the next step, or the wave front's next drawing
};

const TFault faults[] = {
    {"a point on the wire", [](TWaveFront& w) { w[1].X = 0, w[1].Y = 100; }, "Ungültige Gleitkommaoperation", 1},
    // Its distance from the wire squares to zero, while the field times its offset does not.
    {"a point the smallest denormal beside the wire",
     [](TWaveFront& w) { w[2].X = Limits::denorm_min(), w[2].Y = 100; }, "Gleitkommadivision durch Null", 1},
    {"a position whose square overflows", [](TWaveFront& w) { w[3].X = Limits::max() / 4; }, "Gleitkommaüberlauf", 1},
    {"a signalling NaN velocity", [](TWaveFront& w) { w[0].VY = Limits::signaling_NaN(); },
     "Ungültige Gleitkommaoperation", 1},
    // Quiet NaNs pass through the arithmetic; rounding one to a pixel is the fault.
    {"a quiet NaN position", [](TWaveFront& w) { w[1].X = Limits::quiet_NaN(); }, "Ungültige Gleitkommaoperation",
     225},
};

constexpr int RoundsPerFault = 4;
// A run steps normally until the fault comes: defaults, so one wave front until step 2250.
constexpr int FirstFaultStep = 200, LastFaultStep = 4000;
constexpr std::int64_t EmissionInterval = 2250;

struct TInjection {
    const TFault* Fault = nullptr;
    std::int64_t Step = 0;  // the fault is put in at the end of this step
    int WaveFront = 0;
    std::int64_t ReportedAfter = -1;  // steps from injection to the error box
    std::string BoxText, BoxTitle;
    QMessageBox::Icon BoxIcon = QMessageBox::NoIcon;
    bool RunEndedAtBox = false;
};

class FpuFaultTest : public RealInputFormTest {
protected:
    // The box answered as a user does: a click on its button.
    static void ClickOk(QMessageBox& box)
    {
        QAbstractButton* ok = box.button(QMessageBox::Ok);
        ASSERT_NE(ok, nullptr);
        TRealInput(box).Click(*ok);
    }
};

TEST_F(FpuFaultTest, ErrorBoxEndsTheRunAndTheNextStartRunsNormally)
{
    std::mt19937 random(77);
    std::vector<TInjection> injections;
    for (int round = 0; round < RoundsPerFault; ++round)
        for (const TFault& fault : faults) {
            TInjection injection;
            injection.Fault = &fault;
            injection.Step = std::uniform_int_distribution<std::int64_t>(FirstFaultStep, LastFaultStep)(random);
            injections.push_back(injection);
        }

    enum class TPhase { Begin, Running, AwaitingBox, BoxAnswered, FinalRun, Closing, Done };
    TPhase phase = TPhase::Begin;
    std::size_t current = 0;
    std::int64_t stepsSinceInjection = 0, stepsAfterBox = 0;
    int runsCheckedNormal = 0;

    // At the end of every step: is this run normal so far, and is it time for the fault?
    form->OnStepEnded = [&](std::int64_t step, int activeCount) {
        ++stepsSinceInjection;
        if (phase == TPhase::AwaitingBox || phase == TPhase::BoxAnswered)
            ++stepsAfterBox;  // a step after the fault: the run did not end
        const std::int64_t faultStep =
            phase == TPhase::FinalRun ? LastFaultStep : phase == TPhase::Running ? injections[current].Step : -1;
        if (step != faultStep)
            return;
        // Normal so far: one more wave front every emission interval, wave front 1 stepped
        // from the source in every step, everything finite.
        EXPECT_EQ(activeCount, 1 + step / EmissionInterval) << "run " << current;
        EXPECT_EQ(WaveFronts[1][0].Ticks, step) << "run " << current;
        for (int i = 1; i <= activeCount; ++i)
            for (const TWavePoint& p : WaveFronts[i].Points)
                EXPECT_TRUE(Finite(p.X) && Finite(p.Y) && Finite(p.VX) && Finite(p.VY))
                    << "run " << current << ", wave front " << i;
        ++runsCheckedNormal;
        if (phase == TPhase::FinalRun) {
            phase = TPhase::Closing;
            return;
        }
        TInjection& injection = injections[current];
        injection.WaveFront = std::uniform_int_distribution<int>(1, activeCount)(random);
        injection.Fault->Inject(WaveFronts[injection.WaveFront]);
        stepsSinceInjection = 0;
        phase = TPhase::AwaitingBox;
    };

    TTicker ticker([&] {
        switch (phase) {
        case TPhase::Begin:
            Click(*form->Button6);
            phase = current < injections.size() ? TPhase::Running : TPhase::FinalRun;
            Click(*form->Button1);  // holds this pass until the run ends
            break;
        case TPhase::Running:
        case TPhase::FinalRun: break;
        case TPhase::AwaitingBox: {
            // The box's own event loop takes this pass.
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            if (!box)
                break;
            TInjection& injection = injections[current];
            injection.ReportedAfter = stepsSinceInjection;
            injection.BoxText = box->text().toStdString();
            injection.BoxTitle = box->windowTitle().toStdString();
            injection.BoxIcon = box->icon();
            injection.RunEndedAtBox = !RunExecuting();
            stepsAfterBox = 0;
            phase = TPhase::BoxAnswered;
            ClickOk(*box);
            break;
        }
        case TPhase::BoxAnswered: {
            if (QApplication::activeModalWidget())
                break;
            // The program goes on: the panel still shows its running state, and answers.
            EXPECT_FALSE(RunExecuting());
            EXPECT_FALSE(form->Button3->isHidden());
            EXPECT_FALSE(form->ScrollBar1->isEnabled());
            EXPECT_FALSE(Paused);
            EXPECT_FALSE(Stopped);
            Click(*form->Button3);
            EXPECT_TRUE(Paused);
            EXPECT_FALSE(form->Button4->isHidden());
            ++current;
            phase = current < injections.size() ? TPhase::Running : TPhase::FinalRun;
            Click(*form->Button1);  // a new run, holding this pass until it ends
            break;
        }
        case TPhase::Closing: {
            phase = TPhase::Done;
            input->CloseFromWindowSystem();
            break;
        }
        case TPhase::Done: break;
        }
    });
    ticker.Start();
    QApplication::setQuitOnLastWindowClosed(false);
    EXPECT_EQ(QApplication::exec(), 0);
    ticker.Stop();

    EXPECT_EQ(phase, TPhase::Done);
    EXPECT_EQ(stepsAfterBox, 0) << "a step was taken after a fault";
    EXPECT_EQ(runsCheckedNormal, static_cast<int>(injections.size()) + 1);
    int reported = 0;
    for (const TInjection& injection : injections) {
        SCOPED_TRACE(std::string(injection.Fault->Name) + " at step " + std::to_string(injection.Step) +
                     " in wave front " + std::to_string(injection.WaveFront));
        EXPECT_EQ(injection.BoxText, injection.Fault->Message);
        EXPECT_EQ(injection.BoxTitle, QCoreApplication::applicationName().toStdString());
        EXPECT_EQ(injection.BoxIcon, QMessageBox::Critical);
        EXPECT_TRUE(injection.RunEndedAtBox);
        EXPECT_GE(injection.ReportedAfter, 0);
        EXPECT_LE(injection.ReportedAfter, injection.Fault->StepsToReport);
        reported += injection.BoxText == injection.Fault->Message;
    }
    std::printf("%zu floating-point faults put in at random steps (%zu kinds): %d reported with their message; "
                "%d runs checked normal up to their fault or end\n",
                injections.size(), std::size(faults), reported, runsCheckedNormal);
}

}  // namespace
}  // namespace keilfeld::testing
