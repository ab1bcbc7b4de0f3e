// A run in the real window: drawing on the scene, wiping it, the info panel over it,
// restarts, and an error of the run reported in the error box.

#include "tests/ui/form_fixture.hpp"
#include "ui/error_box.hpp"

#include <QMessageBox>

#include <cmath>
#include <limits>
#include <set>

namespace keilfeld::testing {
namespace {

using FormRunTest = FormTest;

TEST_F(FormRunTest, WaveFrontsAppearAndSideBoxesWipeTheScene)
{
    TUiScript script(*form);
    script.Then([&] { Click(form->Button6); })
        .Then([&] { Click(form->Button1); })
        .WaitUntil("wave fronts on the scene", [&] { return SilverPixels() > 50; })
        .Then([&] {
            // The box's click wipes the scene at once: only the fixed elements are left.
            Click(form->CheckBox1);
            EXPECT_FALSE(form->CheckBox1->isChecked());
            EXPECT_EQ(SilverPixels(), 0);
        })
        .WaitUntil("wave front 1 wide enough to show its halves",
                   [this] { return form->Simulation.WaveFronts[1][0].Ticks > 5000; })
        .Then([&] {
            // Its last drawing: a right segment, and on the left only the point marks.
            const QImage& scene = form->Panel1->Surface().Image();
            const TWaveFront& w = form->Simulation.WaveFronts[1];
            auto middle = [&](int a, int b) {
                return scene.pixel((w[a].ScreenX + w[b].ScreenX) / 2, (w[a].ScreenY + w[b].ScreenY) / 2);
            };
            ASSERT_GT(w[1].ScreenX - w[0].ScreenX, 4);
            EXPECT_EQ(middle(0, 1), ToRgb32(clSilver));
            EXPECT_EQ(middle(2, 3), ToRgb32(clBlack));
            form->Simulation.Stopped = true;
        });
    EXPECT_EQ(script.Run(), "");
    // The frame clock brought the drawings to the screen.
    EXPECT_GT(form->Panel1->ScreenUpdates(), 0);
}

TEST_F(FormRunTest, InfoPanelHidesTheRunWhichGoesOnBehindItAndGivesItsPictureBack)
{
    std::int32_t ticksAtInfo = 0;
    TUiScript script(*form);
    script.Then([&] { Click(form->Button6); })
        .Then([&] {
            EXPECT_FALSE(form->Panel3->isVisible());
            EXPECT_EQ(QApplication::focusWidget(), form->Button1);
            Click(form->Button1);
        })
        .WaitUntil("wave fronts on the scene", [&] { return SilverPixels() > 20; })
        .Then([&] {
            Click(form->Button5);
            EXPECT_TRUE(form->Panel3->isVisible());
            ticksAtInfo = form->Simulation.WaveFronts[1][0].Ticks;
        })
        .WaitUntil("the run goes on unseen",
                   [&] { return form->Simulation.WaveFronts[1][0].Ticks > ticksAtInfo + 100; })
        .Then([&] {
            // Uncovering the scene shows everything the run has drawn, behind the panel too.
            const QImage before = form->Panel1->Surface().Image().copy();
            Click(form->Button6);
            EXPECT_EQ(form->Panel1->Surface().Image(), before);
            EXPECT_GT(SilverPixels(), 20);
            form->Simulation.Stopped = true;
        });
    EXPECT_EQ(script.Run(), "");
}

// A command line's --steps: the run holds itself at the end of that step as "Pause" holds it,
// panel and all, and "Weiter" goes on from there.
TEST_F(FormRunTest, ARunGivenAStepCountHoldsThereAsPauseHolds)
{
    std::int64_t lastStep = 0;
    form->Session.HoldNextRunAt(400);
    TUiScript script(*form);
    script.OnEveryStep([&lastStep](std::int64_t step, int) { lastStep = step; });
    script.Then([&] { Click(form->Button6); })
        .Then([&] { Click(form->Button1); })
        .WaitUntil("the run held", [&] { return form->Button4->isVisible(); })
        .Then([&] {
            EXPECT_EQ(lastStep, 400);
            EXPECT_TRUE(form->Simulation.Paused);
            EXPECT_FALSE(form->Button3->isVisible());
            EXPECT_TRUE(form->ScrollBar1->isEnabled());
            Click(form->Button4);
        })
        .WaitUntil("the run goes on", [&] { return lastStep > 450; })
        .Then([&] { form->Simulation.Stopped = true; });
    EXPECT_EQ(script.Run(), "");
}

// Above the plates the left halves lie left of the middle column and the right halves right
// of it: there, with the left half unticked, only the left points' marks may be silver.
TEST_F(FormRunTest, ASideToggledWhilePausedShowsTheHeldWaveFrontsAtOnce)
{
    const QRect leftTop(0, 12, 300, 150);
    auto silverIn = [&](QRect area) {
        std::set<std::pair<int, int>> pixels;
        const QImage& scene = form->Panel1->Surface().Image();
        for (int y = area.top(); y <= area.bottom(); ++y)
            for (int x = area.left(); x <= area.right(); ++x)
                if (scene.pixel(x, y) == ToRgb32(clSilver))
                    pixels.insert({x, y});
        return pixels;
    };
    TUiScript script(*form);
    script.Then([&] { Click(form->Button6); })
        .Then([&] { Click(form->Button1); })
        .WaitUntil("several wave fronts above the plates", [&] { return form->RunHost.ActiveWaveFronts() > 10; })
        .Then([&] {
            Click(form->Button3);
            Click(form->CheckBox1);
            std::set<std::pair<int, int>> leftMarks;
            for (int i = 1; i <= form->RunHost.ActiveWaveFronts(); ++i) {
                const TWaveFront& w = form->Simulation.WaveFronts[i];
                if (w[0].Ticks == 0)
                    continue;
                leftMarks.insert({w[3].ScreenX, w[3].ScreenY});
                leftMarks.insert({w[2].ScreenX, w[2].ScreenY + 3});
            }
            std::erase_if(leftMarks, [&](const auto& p) { return !leftTop.contains(p.first, p.second); });
            ASSERT_GT(leftMarks.size(), 4u);
            EXPECT_EQ(silverIn(leftTop), leftMarks);
            EXPECT_GT(SilverPixels(), static_cast<int>(leftMarks.size()) + 60) << "the right halves are shown";
            const int rightOnly = SilverPixels();

            // Both halves again: the left segments join their marks.
            Click(form->CheckBox1);
            EXPECT_GT(silverIn(leftTop).size(), leftMarks.size() + 30);
            EXPECT_GT(SilverPixels(), rightOnly + 30);
            EXPECT_TRUE(form->Simulation.Paused);
            form->Simulation.Paused = false;
            form->Simulation.Stopped = true;
        });
    EXPECT_EQ(script.Run(), "");
}

TEST_F(FormRunTest, StartDuringARunBeginsAgainFromTheSource)
{
    TUiScript script(*form);
    script.Then([&] { Click(form->Button6); })
        .Then([&] { Click(form->Button1); })
        .WaitUntil("some steps", [this] { return form->Simulation.WaveFronts[1][0].Ticks > 200; })
        .Then([&] {
            form->Simulation.WaveFronts[120][0].X = 77;
            Click(form->Button1);
        })
        .WaitUntil("a new run",
                   [this] {
                       return form->Simulation.WaveFronts[120][0].X == 0 && form->Simulation.WaveFronts[1][0].Ticks > 0;
                   })
        .Then([&] {
            EXPECT_LT(form->Simulation.WaveFronts[1][0].Y, 300.0L);
            EXPECT_TRUE(form->Simulation.RunExecuting);
            form->Simulation.Stopped = true;
        });
    EXPECT_EQ(script.Run(), "");
    EXPECT_FALSE(form->Simulation.RunExecuting);
}

TEST_F(FormRunTest, ErrorOfTheRunShowsTheBoxAndEndsTheRun)
{
    QString boxText, boxTitle;
    QMessageBox::Icon boxIcon = QMessageBox::NoIcon;
    TUiScript script(*form);
    script.Then([&] { Click(form->Button6); })
        .Then([&] { Click(form->Button1); })
        .WaitUntil("some steps", [this] { return form->Simulation.WaveFronts[1][0].Ticks > 10; })
        .Then([&] {
            // A position that cannot be rounded to a pixel: the next drawing faults.
            form->Simulation.WaveFronts[1][0].X = std::numeric_limits<long double>::quiet_NaN();
            form->Simulation.WaveFronts[1][0].Ticks = 0;
        })
        .WaitUntil("the error box", [] { return QApplication::activeModalWidget() != nullptr; })
        .Then([&] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            ASSERT_NE(box, nullptr);
            boxText = box->text();
            boxTitle = box->windowTitle();
            boxIcon = box->icon();
            EXPECT_TRUE(form->Simulation.RunExecuting == false);
            box->accept();
        })
        .WaitUntil("the box closed", [] { return QApplication::activeModalWidget() == nullptr; })
        .Then([&] {
            // The run is over; the control panel still shows its running state.
            EXPECT_FALSE(form->Simulation.RunExecuting);
            EXPECT_TRUE(form->Button3->isVisible());
            EXPECT_FALSE(form->ScrollBar1->isEnabled());
            EXPECT_FALSE(form->ScrollBar2->isEnabled());
            Click(form->Button1);
        })
        .WaitUntil("a new run steps",
                   [this] {
                       return form->Simulation.WaveFronts[1][0].Ticks > 10 &&
                              std::isfinite(static_cast<long double>(form->Simulation.WaveFronts[1][0].X));
                   })
        .Then([this] { form->Simulation.Stopped = true; });
    EXPECT_EQ(script.Run(), "");
    EXPECT_EQ(boxText, "Ungültige Gleitkommaoperation");
    EXPECT_EQ(boxTitle, QCoreApplication::applicationName());
    EXPECT_EQ(boxIcon, QMessageBox::Critical);
}

TEST_F(FormRunTest, ErrorOfANestedHandlerLeavesTheRunGoing)
{
    TUiScript script(*form);
    std::int32_t ticksAtError = 0;
    script.Then([&] { Click(form->Button6); })
        .Then([&] { Click(form->Button1); })
        .WaitUntil("some steps", [this] { return form->Simulation.WaveFronts[1][0].Ticks > 10; })
        .Then([&] {
            // A handler that fails while the run holds in its message processing.
            ticksAtError = form->Simulation.WaveFronts[1][0].Ticks;
            Click(form->Button3);
            QTimer::singleShot(0, [] {
                if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget()))
                    box->accept();
            });
            Guarded(form.get(), [] { throw std::runtime_error("Testfehler"); });
            EXPECT_TRUE(form->Simulation.RunExecuting);
            Click(form->Button4);
        })
        .WaitUntil("the run goes on", [&] { return form->Simulation.WaveFronts[1][0].Ticks > ticksAtError + 50; })
        .Then([this] { form->Simulation.Stopped = true; });
    EXPECT_EQ(script.Run(), "");
}

// The box says every kind of fault the simulation raises in the system's own words.
TEST_F(FormRunTest, EveryFaultKindShowsItsGermanWordsInTheBox)
{
    struct TFaultCase {
        void (*Raise)();
        const char* Text;
    };
    const TFaultCase cases[] = {
        {[] { throw EFloatingPointError(TFaultKind::FloatInvalidOperation); }, "Ungültige Gleitkommaoperation"},
        {[] { throw EFloatingPointError(TFaultKind::FloatDivisionByZero); }, "Gleitkommadivision durch Null"},
        {[] { throw EFloatingPointError(TFaultKind::FloatOverflow); }, "Gleitkommaüberlauf"},
        {[] { throw EDivisionByZero(); }, "Division durch Null"},
    };
    for (const TFaultCase& c : cases) {
        SCOPED_TRACE(c.Text);
        QString boxText;
        QTimer::singleShot(0, [&] {
            if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
                boxText = box->text();
                box->accept();
            }
        });
        Guarded(form.get(), c.Raise);
        EXPECT_EQ(boxText, QString::fromUtf8(c.Text));
    }
}

// "Vorlauf" under its key, with no run, starts one and takes it to its first wave at the screen
// unpaced; the run goes on from there at its pace and "Vorlauf" stays greyed until the next
// start. While the run steps the readout looks greyed and its tool tip says why.
TEST_F(FormRunTest, VorlaufTakesTheRunToTheScreenOnceAndTheLockedReadoutSaysSo)
{
    const auto readoutFace = [this] { return form->Edit1->grab().toImage().pixel(2, form->Edit1->height() - 3); };
    const QString ownTip = form->Edit1->toolTip();
    const QString lockedTip = QString::fromUtf8("Während eines Laufs gesperrt – erst Pause");
    std::int64_t reachedAt = 0, lastStep = 0;
    TUiScript script(*form);
    script.OnEveryStep([&](std::int64_t step, int) { lastStep = step; });
    script
        .Then([&] {
            Click(form->Button6);
            EXPECT_EQ(form->Button7->toolTip(), QString::fromUtf8("Vorlauf bis zum Schirm (V)"));
            EXPECT_EQ(form->Button7->accessibleName(), "Vorlauf");
            EXPECT_TRUE(form->Button7->isEnabled());
            EXPECT_EQ(readoutFace(), ToRgb32(clWhite));
            EXPECT_EQ(form->Edit1->toolTip(), ownTip);
            QTest::keyClick(form->Button1, Qt::Key_V);
        })
        .WaitUntil("the screen reached", [&] { return !form->Button7->isEnabled(); })
        .Then([&] {
            reachedAt = lastStep;
            EXPECT_TRUE(form->Session.ScreenReached());
            EXPECT_FALSE(form->Session.RunningAhead());
            EXPECT_FALSE(form->Simulation.Paused);
            EXPECT_TRUE(form->Edit1->isReadOnly());
            EXPECT_EQ(form->Edit1->toolTip(), lockedTip);
            EXPECT_EQ(readoutFace(), ToRgb32(clSilver));
        })
        .WaitUntil("the run going on", [&] { return lastStep > reachedAt + 50; })
        .Then([&] {
            Click(form->Button7);  // greyed: nothing
            EXPECT_FALSE(form->Session.RunningAhead());
            Click(form->Button3);
            EXPECT_FALSE(form->Edit1->isReadOnly());
            EXPECT_EQ(form->Edit1->toolTip(), ownTip);
            EXPECT_EQ(readoutFace(), ToRgb32(clWhite));
            Click(form->Button1);
            EXPECT_TRUE(form->Button7->isEnabled());
        })
        .WaitForStep(10)
        .Then([&] {
            EXPECT_FALSE(form->Session.ScreenReached());
            form->Simulation.Stopped = true;
        });
    EXPECT_EQ(script.Run(), "");
    // Well past the thousands of steps a paced run takes in the time the script waited.
    EXPECT_GT(reachedAt, 80000);
}

}  // namespace
}  // namespace keilfeld::testing
