// Floating-point faults put into the table at random steps of a run: each one is reported
// in the error box with its German message, the run ends there, the window goes on
// answering, and the next "Start" runs normally.

#include "tests/reliability/real_input_form_test.hpp"
#include "tests/support/ui_script.hpp"
#include "ui/scroll_bar.hpp"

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
    {"a quiet NaN position", [](TWaveFront& w) { w[1].X = Limits::quiet_NaN(); }, "Ungültige Gleitkommaoperation", 225},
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

    // A run normal up to this step: one more wave front every emission interval, wave front 1
    // stepped from the source in every step, everything finite.
    void ExpectNormalRun(std::int64_t step, std::size_t run)
    {
        const int activeCount = form->RunHost.ActiveWaveFronts();
        EXPECT_EQ(activeCount, 1 + step / EmissionInterval) << "run " << run;
        EXPECT_EQ(form->Simulation.WaveFronts[1][0].Ticks, step) << "run " << run;
        for (int i = 1; i <= activeCount; ++i)
            for (const TWavePoint& p : form->Simulation.WaveFronts[i].Points)
                EXPECT_TRUE(Finite(p.X) && Finite(p.Y) && Finite(p.VX) && Finite(p.VY))
                    << "run " << run << ", wave front " << i;
        ++runsCheckedNormal;
    }

    int runsCheckedNormal = 0;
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

    TUiScript script(*form, TUiScript::TPace::EveryPass);
    std::int64_t steps = 0, stepsAtInjection = 0, stepsAtBox = 0, stepsAfterBox = 0;
    script.OnEveryStep([&](std::int64_t, int) { ++steps; });
    auto box = [] { return qobject_cast<QMessageBox*>(QApplication::activeModalWidget()); };

    script.Then([&] { Click(*form->Button6); });
    for (std::size_t run = 0; run < injections.size(); ++run) {
        TInjection* injection = &injections[run];
        script
            .Then([&] { Click(*form->Button1); })  // holds this pass until the run ends
            .AtStepEnd(injection->Step,
                       [&, run, injection] {
                           ExpectNormalRun(injection->Step, run);
                           const int activeCount = form->RunHost.ActiveWaveFronts();
                           injection->WaveFront = std::uniform_int_distribution<int>(1, activeCount)(random);
                           injection->Fault->Inject(form->Simulation.WaveFronts[injection->WaveFront]);
                           stepsAtInjection = steps;
                       })
            // The box's own event loop takes the passes from here.
            .WaitUntil("the error box", box)
            .Then([&, injection] {
                injection->ReportedAfter = steps - stepsAtInjection;
                injection->BoxText = box()->text().toStdString();
                injection->BoxTitle = box()->windowTitle().toStdString();
                injection->BoxIcon = box()->icon();
                injection->RunEndedAtBox = !form->Simulation.RunExecuting;
                stepsAtBox = steps;
                ClickOk(*box());
            })
            .WaitUntil("the box answered", [] { return QApplication::activeModalWidget() == nullptr; })
            .Then([&] {
                stepsAfterBox += steps - stepsAtBox;  // a step after the fault: the run did not end
                // The program goes on: the panel still shows its running state, and answers.
                EXPECT_FALSE(form->Simulation.RunExecuting);
                EXPECT_FALSE(form->Button3->isHidden());
                EXPECT_FALSE(form->ScrollBar1->isEnabled());
                EXPECT_FALSE(form->Simulation.Paused);
                EXPECT_FALSE(form->Simulation.Stopped);
                Click(*form->Button3);
                EXPECT_TRUE(form->Simulation.Paused);
                EXPECT_FALSE(form->Button4->isHidden());
            });
    }
    script.Then([&] { Click(*form->Button1); })
        .AtStepEnd(LastFaultStep, [&] { ExpectNormalRun(LastFaultStep, injections.size()); })
        .Then([&] { input->CloseFromWindowSystem(); });
    script.Start(120000);
    QApplication::setQuitOnLastWindowClosed(false);
    EXPECT_EQ(QApplication::exec(), 0);

    EXPECT_EQ(script.Outcome(), "");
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
