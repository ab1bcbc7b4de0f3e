// Zoom and full screen: the steps, fit, where everything lands, and a run that goes on
// through every change.

#include "tests/ui/form_fixture.hpp"
#include "ui/zoom.hpp"

#include <QCheckBox>

#include <vector>

namespace keilfeld::testing {
namespace {

TEST(ZoomStepsTest, StepsOnTheQuarterGridWithinTheLimits)
{
    struct TStepCase {
        double From, In, Out;
    };
    const TStepCase cases[] = {
        {1.0, 1.25, 0.75}, {1.45, 1.5, 1.25}, {1.5, 1.75, 1.25}, {0.5, 0.75, 0.5},
        {4.0, 4.0, 3.75},  {0.3, 0.5, 0.5},   {3.9, 4.0, 3.75},
    };
    for (const TStepCase& c : cases) {
        EXPECT_DOUBLE_EQ(ZoomedIn(c.From), c.In) << c.From;
        EXPECT_DOUBLE_EQ(ZoomedOut(c.From), c.Out) << c.From;
    }
}

TEST(ZoomStepsTest, FitAndTheDefaultFollowTheArea)
{
    EXPECT_DOUBLE_EQ(FitZoom({1920, 1049}, ClassicLayoutSize), 1049.0 / 713);  // height limits on a wide screen
    EXPECT_DOUBLE_EQ(FitZoom({849, 2000}, ClassicLayoutSize), 1.0);
    const TZoomSetting byDefault;
    EXPECT_DOUBLE_EQ(ZoomFor({1920, 1049}, byDefault, ClassicLayoutSize), 1.0);           // 100 % where it fits
    EXPECT_DOUBLE_EQ(ZoomFor({1280, 689}, byDefault, ClassicLayoutSize), 689.0 / 713);    // else shrunk to fit
    EXPECT_DOUBLE_EQ(ZoomFor({1280, 689}, {false, 1.5, false}, ClassicLayoutSize), 1.5);  // a chosen zoom stays
}

TEST(ZoomStepsTest, ScaledRectanglesStillTouchAndBoundsStayOnScreen)
{
    for (double factor : {0.5, 0.75, 1.45, 1.5, 2.26, 3.0}) {
        const QRect scene = ScaledRect({8, 0, 600, 710}, factor);
        const QRect controls = ScaledRect({608, 0, 241, 710}, factor);
        EXPECT_EQ(scene.right() + 1, controls.left()) << factor;
        EXPECT_EQ(scene.height(), controls.height()) << factor;
    }
    EXPECT_EQ(ScaledRect({54, 520, 133, 25}, 2.0), QRect(108, 1040, 266, 50));

    const QRect screen(0, 0, 1920, 1049);
    EXPECT_EQ(KeptWithin({206, 347, 1173, 1218}, screen), QRect(206, 0, 1173, 1049));
    EXPECT_EQ(KeptWithin({1500, -20, 600, 400}, screen), QRect(1320, 0, 600, 400));
    EXPECT_EQ(KeptWithin({10, 10, 100, 100}, screen), QRect(10, 10, 100, 100));
}

class ZoomTest : public FormTest {
protected:
    // Leaves the info panel, starts a run and pauses it once wave fronts show.
    TUiScript& PausedWithWaveFronts(TUiScript& script)
    {
        return script.Then([&] { Click(form->Button6); })
            .Then([&] { Click(form->Button1); })
            .WaitUntil("wave fronts on the scene", [&] { return SilverPixels() > 200; })
            .Then([&] { Click(form->Button3); })
            .WaitUntil("paused", [this] { return form->Simulation.Paused; });
    }
};

TEST_F(ZoomTest, ZoomPlacesEveryControlFontAndPanelAndComesBack)
{
    struct TPlaced {
        QWidget* Widget;
        QRect Stored;
    };
    const std::vector<TPlaced> placed = {
        {form->Panel1, {8, 0, 600, 710}},       {form->Panel2, {608, 0, 241, 710}},
        {form->Panel3, {8, 0, 841, 713}},       {form->Button1, {54, 520, 133, 25}},
        {form->ScrollBar1, {28, 120, 137, 12}}, {form->CheckBox2, {56, 424, 97, 17}},
        {form->Button6, {344, 662, 153, 27}},
    };
    form->WindowZoom.Set({false, 2.0, false});
    EXPECT_DOUBLE_EQ(form->WindowZoom.Factor(), 2.0);
    for (const TPlaced& p : placed)
        EXPECT_EQ(p.Widget->geometry(), QRect(p.Stored.topLeft() * 2, p.Stored.size() * 2))
            << p.Widget->objectName().toStdString();
    EXPECT_EQ(form->Button1->font().pixelSize(), 26);
    EXPECT_EQ(form->Panel1->Surface().DisplayImage().size(), QSize(1200, 1420));

    form->WindowZoom.Reset();
    for (const TPlaced& p : placed)
        EXPECT_EQ(p.Widget->geometry(), p.Stored) << p.Widget->objectName().toStdString();
    EXPECT_EQ(form->Button1->font().pixelSize(), 13);
    EXPECT_EQ(&form->Panel1->Surface().DisplayImage(), &form->Panel1->Surface().Image());
}

TEST_F(ZoomTest, FitFollowsTheWindowAndCentresTheLayout)
{
    form->WindowZoom.Set({true});
    form->resize(849 * 2 + 100, 713 * 2);
    EXPECT_DOUBLE_EQ(form->WindowZoom.Factor(), 2.0);
    EXPECT_EQ(form->Panel1->geometry().topLeft(), QPoint(50 + 16, 0));
    form->resize(849, 713 / 2);
    EXPECT_DOUBLE_EQ(form->WindowZoom.Factor(), (713 / 2) / 713.0);  // below 100 % on a small window
    EXPECT_LE(form->Panel3->geometry().bottom(), form->height() - 1);
    EXPECT_LE(form->Panel2->geometry().right(), form->width() - 1);
}

// Twenty zoom keys and full-screen toggles while a run goes on: the run's step count only
// grows (a restart would begin it again), it is never paused, and it keeps drawing.
TEST_F(ZoomTest, KeysChangeTheZoomWhileTheRunGoesOn)
{
    std::vector<std::int64_t> stepsAtChanges;
    std::vector<double> zooms;
    std::vector<TZoomSetting> settings;
    const std::pair<Qt::Key, Qt::KeyboardModifiers> keys[] = {
        {Qt::Key_Plus, Qt::ControlModifier},  {Qt::Key_Plus, Qt::ControlModifier},  {Qt::Key_F11, Qt::NoModifier},
        {Qt::Key_Minus, Qt::ControlModifier}, {Qt::Key_F11, Qt::NoModifier},        {Qt::Key_0, Qt::ControlModifier},
        {Qt::Key_Minus, Qt::ControlModifier}, {Qt::Key_Equal, Qt::ControlModifier},
    };
    TUiScript script(*form);
    // Large enough for the layout at 150 %: zooming in stops where it no longer fits.
    form->resize(1400, 1200);
    script.Then([&] { Click(form->Button6); }).Then([&] { Click(form->Button1); });
    for (int change = 0; change < 20; ++change) {
        script.WaitForStep(500 * (change + 1) + 1).Then([&, change] {
            const auto& [key, modifiers] = keys[change % std::size(keys)];
            stepsAtChanges.push_back(script.Step());
            QTest::keyClick(form.get(), key, modifiers);
            zooms.push_back(form->WindowZoom.Factor());
            settings.push_back(form->WindowZoom.Setting());
            EXPECT_FALSE(form->Simulation.Paused);
        });
    }
    script.WaitForStep(500 * 21 + 201).Then([&] { form->Simulation.Stopped = true; });
    ASSERT_EQ(script.Run(60000), "");
    ASSERT_EQ(stepsAtChanges.size(), 20u);
    for (std::size_t i = 1; i < stepsAtChanges.size(); ++i)
        EXPECT_GT(stepsAtChanges[i], stepsAtChanges[i - 1]);
    EXPECT_DOUBLE_EQ(zooms[0], 1.25);
    EXPECT_DOUBLE_EQ(zooms[1], 1.5);
    // Leaving full screen: the zoom before it (at most what the window, back from full screen,
    // holds).
    EXPECT_FALSE(settings[4].Fit);
    EXPECT_DOUBLE_EQ(settings[4].Factor, 1.5);
    EXPECT_LE(zooms[4], 1.5);
    EXPECT_DOUBLE_EQ(zooms[5], 1.0);  // Ctrl+0
    EXPECT_GT(SilverPixels(), 50);
}

// Ctrl+Plus again and again: the zoom grows until the whole layout just fits, and no panel
// (nor so any control on it) ever reaches out of the window.
TEST_F(ZoomTest, ZoomingInStopsWhereTheWholeLayoutStillFits)
{
    form->resize(1000, 800);
    const QSize room = form->size().expandedTo(form->WindowZoom.AvailableClientArea().size());
    double before = form->WindowZoom.Factor();
    for (int key = 0; key < 16; ++key) {
        QTest::keyClick(form.get(), Qt::Key_Plus, Qt::ControlModifier);
        QCoreApplication::processEvents();
        for (const QWidget* panel : {static_cast<QWidget*>(form->Panel1), static_cast<QWidget*>(form->Panel2),
                                     static_cast<QWidget*>(form->Panel3)})
            EXPECT_TRUE(form->rect().contains(panel->geometry()))
                << "key " << key << ": " << panel->objectName().toStdString() << " out of the window";
        EXPECT_GE(form->WindowZoom.Factor(), before);
        before = form->WindowZoom.Factor();
    }
    EXPECT_LE(form->width(), room.width());
    EXPECT_LE(form->height(), room.height());
    EXPECT_DOUBLE_EQ(form->WindowZoom.Factor(), FitZoom(form->size(), ClassicLayoutSize));
    // Shrinking the window afterwards shrinks the layout with it.
    form->resize(700, 500);
    EXPECT_DOUBLE_EQ(form->WindowZoom.Factor(), FitZoom({700, 500}, ClassicLayoutSize));
}

// A restored window smaller than its screen first grows to take the next step.
TEST_F(ZoomTest, ARestoredWindowGrowsForTheNextStep)
{
    form->resize(400, 300);
    EXPECT_DOUBLE_EQ(form->WindowZoom.Factor(), FitZoom({400, 300}, ClassicLayoutSize));
    QTest::keyClick(form.get(), Qt::Key_Plus, Qt::ControlModifier);
    EXPECT_TRUE(QTest::qWaitFor([&] { return form->width() > 400; }, 2000)) << "the window did not grow";
    EXPECT_EQ(form->size(), QSize(425, 357));  // 849 x 713 halved, rounded up
    EXPECT_DOUBLE_EQ(form->WindowZoom.Factor(), 0.5);
    EXPECT_TRUE(form->WindowZoom.AvailableClientArea().contains(form->geometry()));
}

// Escape leaves full screen, but only once the info panel is gone: with it shown, Escape is
// "Zur Simulation" first.
TEST_F(ZoomTest, EscapeLeavesFullScreenWhenNoInfoPanelIsShown)
{
    ASSERT_TRUE(form->Panel3->isVisible());
    QTest::keyClick(form.get(), Qt::Key_F11);
    ASSERT_TRUE(form->isFullScreen());
    QTest::keyClick(form.get(), Qt::Key_Escape);
    EXPECT_FALSE(form->Panel3->isVisible());
    EXPECT_TRUE(form->isFullScreen());
    QTest::keyClick(form.get(), Qt::Key_Escape);
    EXPECT_FALSE(form->isFullScreen());
    QTest::keyClick(form.get(), Qt::Key_Escape);  // nothing left to leave
    EXPECT_FALSE(form->isFullScreen());
    EXPECT_FALSE(form->Panel3->isVisible());
}

// Every button says what it does, with its key where it has one; the panels tell the keys
// of the whole window.
TEST_F(ZoomTest, ButtonsAndPanelsNameTheirKeysInTheirToolTips)
{
    const std::pair<QWidget*, const char*> tips[] = {
        {form->Button1, "Simulation starten"},
        {form->Button4, "Simulation fortsetzen"},
        {form->Button3, "Simulation anhalten"},
        {form->Ende, "Programm beenden"},
        {form->Button5, "Info zum Experiment (F1)"},
        {form->Button6, "Zur Simulation (Esc)"},
        {form->Edit1, "Spannung von 0,0 bis 8,0 eintippen, Eingabetaste übernimmt"},
    };
    for (const auto& [widget, tip] : tips)
        EXPECT_EQ(widget->toolTip().toStdString(), tip);
    for (const QWidget* panel : {static_cast<QWidget*>(form->Panel2), static_cast<QWidget*>(form->Panel3)})
        for (const char* key : {"Vollbild ein/aus (F11)", "(Strg+Plus)", "(Strg+Minus)", "100 % (Strg+0)", "(Strg+C)"})
            EXPECT_TRUE(panel->toolTip().contains(QString::fromUtf8(key))) << key;
}

// While paused, fit on and off changes only how the picture is shown, not the picture.
TEST_F(ZoomTest, FitOnAndOffWhilePausedKeepsThePictureAndThePause)
{
    QImage picture;
    TUiScript script(*form);
    PausedWithWaveFronts(script)
        .Then([&] {
            picture = form->Panel1->Surface().Image().copy();
            for (int i = 0; i < 4; ++i)
                form->WindowZoom.Set(i % 2 ? TZoomSetting{} : TZoomSetting{true});
            form->resize(1500, 1000);
            form->WindowZoom.Set({false, 1.5, false});
        })
        .WaitUntil("a few frames", [&] { return form->Panel1->ScreenUpdates() > 3; })
        .Then([&] {
            EXPECT_TRUE(form->Simulation.Paused);
            EXPECT_EQ(form->Panel1->Surface().Image(), picture);
            form->Simulation.Stopped = true;
            form->Simulation.Paused = false;
        });
    EXPECT_EQ(script.Run(), "");
}

// Uncovering the scene shows it as it was, the picture and its display copy, at any zoom.
TEST_F(ZoomTest, InfoPanelKeepsTheWholeSceneAtAnyZoom)
{
    TUiScript script(*form);
    PausedWithWaveFronts(script).Then([&] {
        form->WindowZoom.Set({false, 0.5, false});
        const QImage picture = form->Panel1->Surface().Image().copy();
        const QImage shown = form->Panel1->Surface().DisplayImage().copy();
        Click(form->Button5);
        Click(form->Button6);
        EXPECT_EQ(form->Panel1->Surface().Image(), picture);
        EXPECT_EQ(form->Panel1->Surface().DisplayImage(), shown);
        EXPECT_GT(SilverPixels(), 0);
        form->Simulation.Stopped = true;
        form->Simulation.Paused = false;
    });
    EXPECT_EQ(script.Run(), "");
}

}  // namespace
}  // namespace keilfeld::testing
