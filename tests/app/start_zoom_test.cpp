// --zoom on a projector's 1920 x 1080 screen (Qt's offscreen platform given that screen): a
// zoom larger than the screen allows stops where the whole layout fits, as Ctrl+Plus stops,
// with one line saying so; one that fits is taken as it is.

#include "app/application.hpp"
#include "app/start_zoom.hpp"
#include "ui/form.hpp"
#include "ui/panel.hpp"
#include "ui/scene_panel.hpp"
#include "ui/screen_face_panel.hpp"
#include "ui/zoom.hpp"

#include <QApplication>
#include <QCheckBox>
#include <QPushButton>
#include <QScreen>
#include <QTest>

#include <gtest/gtest.h>

#include <string>

namespace {
using namespace keilfeld;

TEST(StartZoomTest, ALimitedZoomIsAWholePercentageNamedInOneLine)
{
    struct TCase {
        double Asked, LargestFitting, Factor;
        const char* Warning;
    };
    const TCase cases[] = {
        {4.0, 1.46003, 1.46, "keilfeld: --zoom 400 %: größer als der Bildschirm erlaubt, 146 % verwendet"},
        {1.5, 1.46003, 1.46, "keilfeld: --zoom 150 %: größer als der Bildschirm erlaubt, 146 % verwendet"},
        {0.625, 0.4, 0.4, "keilfeld: --zoom 62,5 %: größer als der Bildschirm erlaubt, 40 % verwendet"},
        {1.25, 1.46003, 1.25, ""},
        {1.46, 1.46, 1.46, ""},  // just fits
        {2.0, 1.4599999999, 1.45, "keilfeld: --zoom 200 %: größer als der Bildschirm erlaubt, 145 % verwendet"},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Asked);
        const TStartZoom zoom = StartZoom(c.Asked, c.LargestFitting);
        EXPECT_DOUBLE_EQ(zoom.Factor, c.Factor);
        EXPECT_LE(zoom.Factor, c.LargestFitting);
        EXPECT_EQ(StartZoomWarning(c.Asked, zoom), c.Warning);
    }
}

// Every panel and "Zur Simulation" inside the window and on the screen.
void ExpectWholeLayoutOnScreen(TForm1& form)
{
    const QRect screen = form.screen()->geometry();
    for (QWidget* widget : {static_cast<QWidget*>(form.Panel1), static_cast<QWidget*>(form.Panel2),
                            static_cast<QWidget*>(form.Panel3), static_cast<QWidget*>(form.Button6)}) {
        const QRect global(widget->mapToGlobal(QPoint(0, 0)), widget->size());
        EXPECT_TRUE(screen.contains(global)) << widget->objectName().toStdString() << " reaches off the screen";
        EXPECT_TRUE(form.rect().contains(QRect(widget->mapTo(&form, QPoint(0, 0)), widget->size())))
            << widget->objectName().toStdString() << " reaches out of the window";
    }
}

TEST(StartZoomTest, ZoomLargerThanTheScreenStopsWhereTheLayoutFits)
{
    ASSERT_EQ(QGuiApplication::primaryScreen()->geometry(), QRect(0, 0, 1920, 1080)) << "not the test's screen";
    struct TCase {
        double Asked;
        double Factor;  // in use once the window is maximised
        bool Warned;
    };
    const TCase cases[] = {{4.0, 1.46, true}, {1.25, 1.25, false}, {0.5, 0.5, false}};
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Asked);
        TForm1 form;
        TStartOptions options;
        options.Zoom = c.Asked;
        const std::string warning = ApplyStartOptions(form, options);
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
        QTest::qWait(50);
        EXPECT_EQ(!warning.empty(), c.Warned) << warning;
        EXPECT_DOUBLE_EQ(form.WindowZoom.Factor(), c.Factor);
        EXPECT_LE(form.WindowZoom.Factor(), FitZoom(form.size(), ClassicLayoutSize));
        ExpectWholeLayoutOnScreen(form);
        // Ctrl+Plus, pressed again and again, stops no lower than the start did.
        for (int key = 0; key < 16; ++key)
            QTest::keyClick(&form, Qt::Key_Plus, Qt::ControlModifier);
        EXPECT_GE(form.WindowZoom.Factor(), c.Factor);
        ExpectWholeLayoutOnScreen(form);
    }
}

// --electrons --seed S, as a lesson's link gives them: "Einzelelektronen" ticked, the face-on
// screen beside the control panel with the scene as tall as without it, and the electrons'
// random numbers from S.
TEST(StartZoomTest, ElectronsAndTheirSeedAreAppliedAndTheSceneKeepsItsHeight)
{
    int heightWithout = 0;
    {
        TForm1 form;
        ApplyStartOptions(form, {});
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
        QTest::qWait(50);
        heightWithout = form.Panel1->height();
    }
    TForm1 form;
    TStartOptions options;
    options.Settings.Electrons = true;
    options.Settings.Seed = 12;
    ApplyStartOptions(form, options);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
    QTest::qWait(50);
    EXPECT_TRUE(form.CheckBox5->isChecked());
    EXPECT_TRUE(form.Session.ElectronsShown());
    EXPECT_TRUE(form.Panel4->isVisible());
    EXPECT_EQ(form.WindowZoom.LayoutSize(), ScreenFaceLayoutSize);
    EXPECT_EQ(form.Panel1->height(), heightWithout);
    const QRect screen = form.screen()->geometry();
    EXPECT_TRUE(screen.contains(QRect(form.Panel4->mapToGlobal(QPoint(0, 0)), form.Panel4->size())));
    // Every start from now on takes the seed; a reset begins afresh as a start does.
    form.Session.Reset();
    EXPECT_EQ(form.Session.ElectronSeed(), 12u);
    EXPECT_GT(heightWithout, 1000);
}

}  // namespace
