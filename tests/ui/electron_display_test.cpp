// "Einzelelektronen" in the window: the face-on screen's panel beside the control panel while
// the intensity or the electrons are shown, the layout and the window growing by it and back;
// the panel shows the core's picture pixel for pixel; the window's clock lands electrons
// during a run and none while it is paused; "Schirm löschen" clears.

#include "scene/image_canvas.hpp"
#include "scene/screen_face_geometry.hpp"
#include "scene/screen_face_picture.hpp"
#include "tests/ui/form_fixture.hpp"
#include "texts/electron_texts.hpp"
#include "ui/electron_clock.hpp"
#include "ui/screen_face_panel.hpp"
#include "ui/zoom.hpp"

#include <QTest>

#include <chrono>

namespace keilfeld::testing {
namespace {

class ElectronDisplayTest : public FormTest {
protected:
    // The core's own picture of what the session holds now, as an image.
    QImage CorePicture() const
    {
        TPixelImage pixels(ScreenFacePanelWidth, ScreenFacePanelHeight, DesktopPixel);
        const TSceneSession& session = form->Session;
        PaintScreenFace(pixels, {.Landing = session.Landing(),
                                 .Electrons = session.Electrons(),
                                 .FringesShown = session.FringesShown(),
                                 .ElectronsShown = session.ElectronsShown()});
        return QImage(reinterpret_cast<const uchar*>(pixels.Data()), pixels.Width(), pixels.Height(),
                      pixels.Width() * 4, QImage::Format_RGB32)
            .copy();
    }
    // What the screen shows of the panel, in the core's parts that carry no text.
    void ExpectTheCoresPixels()
    {
        const QImage shown = form->Panel4->grab().toImage().convertToFormat(QImage::Format_RGB32);
        const QImage core = CorePicture();
        ASSERT_EQ(shown.size(), core.size());
        std::vector<QRect> parts{ToQRect(ScreenFaceRect), ToQRect(ScreenFaceHistogramRect)};
        for (int i = 0; i < ElectronStageCount; ++i)
            parts.push_back(ToQRect(ElectronStageRect(i)));
        for (const QRect& part : parts)
            EXPECT_EQ(shown.copy(part), core.copy(part)) << part.x() << "," << part.y();
    }
    static std::int64_t Now()
    {
        return std::chrono::duration_cast<std::chrono::microseconds>(
                   std::chrono::steady_clock::now().time_since_epoch())
            .count();
    }
};

TEST_F(ElectronDisplayTest, ThePanelComesWithEitherBoxAndTheWindowGrowsByItAndBack)
{
    Click(form->Button6);
    const QSize size = form->size();
    const QImage before = form->grab().toImage();
    ASSERT_FALSE(form->Panel4->isVisible());
    ASSERT_EQ(form->WindowZoom.LayoutSize(), ClassicLayoutSize);

    struct TStep {
        Qt::Key Key;
        bool Shown, Controls;
    };
    // E on, I on, E off (the intensity keeps it), I off.
    const TStep steps[] = {
        {Qt::Key_E, true, true}, {Qt::Key_I, true, true}, {Qt::Key_E, true, false}, {Qt::Key_I, false, false}};
    for (const TStep& step : steps) {
        SCOPED_TRACE(QKeySequence(step.Key).toString().toStdString());
        QTest::keyClick(form.get(), step.Key);
        EXPECT_EQ(form->Panel4->isVisible(), step.Shown);
        EXPECT_EQ(form->ScrollBar3->isVisible(), step.Controls);
        EXPECT_EQ(form->Button8->isVisible(), step.Controls);
        EXPECT_EQ(form->WindowZoom.LayoutSize(), step.Shown ? ScreenFaceLayoutSize : ClassicLayoutSize);
        EXPECT_EQ(form->size(), step.Shown ? size + QSize(328, 0) : size);
        EXPECT_DOUBLE_EQ(form->WindowZoom.Factor(), 1.0);
        if (step.Shown) {
            EXPECT_EQ(form->Panel4->geometry(), QRect(857, 0, 320, 710));
        }
    }
    EXPECT_FALSE(form->CheckBox5->isChecked());
    EXPECT_FALSE(form->Session.ElectronsShown());
    // Both boxes off again: the window as it was, pixel for pixel.
    EXPECT_EQ(form->grab().toImage(), before);
}

TEST_F(ElectronDisplayTest, ControlsHaveTheirPlacesNamesAndTabOrder)
{
    Click(form->Button6);
    EXPECT_EQ(form->CheckBox4->geometry(), QRect(56, 24, 160, 17));
    EXPECT_EQ(form->CheckBox5->geometry(), QRect(56, 488, 160, 17));
    EXPECT_EQ(form->CheckBox5->text(), "Einzelelektronen");
    EXPECT_EQ(form->CheckBox5->toolTip(), "Einzelne Elektronen auf dem Schirm (E)");
    Click(form->CheckBox5);
    EXPECT_EQ(form->ScrollBar3->parentWidget(), form->Panel4);
    EXPECT_EQ(form->ScrollBar3->accessibleName(), "Elektronen pro Sekunde");
    EXPECT_EQ(form->ScrollBar3->geometry(), QRect(10, 496, 300, 16));
    EXPECT_EQ(form->ScrollBar3->Position(), 300);
    EXPECT_EQ(form->Button8->accessibleName(), "Schirm löschen");
    EXPECT_EQ(form->Panel4->accessibleName(), "Schirmbild");
    EXPECT_EQ(form->Panel4->accessibleDescription(), "Schirmbild: 0 Elektronen");
    // "Intensität am Schirm", "Einzelelektronen", the rate, "Schirm löschen".
    EXPECT_EQ(form->CheckBox3->nextInFocusChain(), form->CheckBox5);
    EXPECT_EQ(form->CheckBox5->nextInFocusChain(), form->ScrollBar3);
    EXPECT_EQ(form->ScrollBar3->nextInFocusChain(), form->Button8);
    // The rate's label follows the bar: position 400 is 10,000 a second.
    form->ScrollBar3->setValue(400);
    EXPECT_EQ(form->Session.ElectronFlow().Rate(), 10000);
}

// A run taken to the screen and paused: electrons landed on it at once are the core's pixels
// on the panel and its count; "Schirm löschen" clears them. Going on, the window's clock lands
// more; paused, none.
TEST_F(ElectronDisplayTest, ThePanelShowsTheCoresElectronsAndTheClockLandsOnlyWhileTheRunGoesOn)
{
    form->Session.SetElectronSeed(7);
    std::uint64_t countAtPause = 0;
    TUiScript script(*form);
    script.Then([&] { Click(form->Button6); })
        .Then([&] {
            QTest::keyClick(form.get(), Qt::Key_E);
            EXPECT_FALSE(form->ElectronClock->Running()) << "no run, no clock";
        })
        .Then([&] { Click(form->Button7); })  // "Vorlauf" starts the run and takes it to the screen
        .WaitUntil("a wave at the screen", [&] { return form->Session.ScreenReached(); })
        .Then([&] {
            Click(form->Button3);
            EXPECT_FALSE(form->ElectronClock->Running());
            EXPECT_EQ(form->Session.ElectronSeed(), 7u);
            form->Session.LandElectronsNow(3000);
            form->Panel4->ShowChanges();
            EXPECT_EQ(form->Panel4->CountText(), "3.000 Elektronen");
            EXPECT_EQ(form->Panel4->accessibleDescription(), "Schirmbild: 3.000 Elektronen, Stufe 3.000 erreicht");
            ExpectTheCoresPixels();
            // Held: nothing is due, whatever the clock says.
            EXPECT_EQ(form->Session.LandDueElectrons(Now()), 0);
            EXPECT_EQ(form->Session.LandDueElectrons(Now() + 100000), 0);

            Click(form->Button8);  // "Schirm löschen"
            EXPECT_EQ(form->Session.Electrons().Count(), 0u);
            EXPECT_EQ(form->Panel4->CountText(), "0 Elektronen");
            ExpectTheCoresPixels();

            Click(form->Button4);  // "Weiter"
            EXPECT_TRUE(form->ElectronClock->Running());
        })
        .WaitUntil("electrons landed by the clock", [&] { return form->Session.Electrons().Count() >= 20; })
        .Then([&] {
            Click(form->Button3);
            EXPECT_FALSE(form->ElectronClock->Running());
            countAtPause = form->Session.Electrons().Count();
            form->Panel4->ShowChanges();
            EXPECT_EQ(form->Panel4->CountText(), QString::fromStdString(ElectronCountText(countAtPause)));
            ExpectTheCoresPixels();
        })
        .WaitPasses(50)
        .Then([&] {
            EXPECT_EQ(form->Session.Electrons().Count(), countAtPause);
            form->Simulation.Paused = false;
            form->Simulation.Stopped = true;
        });
    EXPECT_EQ(script.Run(20000), "");
}

// At fit zoom on a 16:9 projector the scene stays as tall with the panel as without it; on
// 16:10 and 4:3 screens at least 80 % as tall. Maximised, the frame's title and a task bar
// take their height.
TEST(ElectronFitTest, TheSceneKeepsItsHeightOnWideScreens)
{
    struct TScreen {
        QSize Size;
        double Least;
    };
    for (const TScreen& screen : {TScreen{{1920, 1080}, 1.0}, TScreen{{1280, 800}, 0.8}, TScreen{{1024, 768}, 0.8}}) {
        for (const QSize area : {screen.Size, screen.Size - QSize(16, 31 + 8 + 32)}) {
            SCOPED_TRACE(std::to_string(area.width()) + "x" + std::to_string(area.height()));
            const int without = ScaledRect(QRect(8, 0, 600, 710), FitZoom(area, ClassicLayoutSize)).height();
            const int with = ScaledRect(QRect(8, 0, 600, 710), FitZoom(area, ScreenFaceLayoutSize)).height();
            if (screen.Least == 1.0)
                EXPECT_EQ(with, without);
            else
                EXPECT_GE(with, screen.Least * without);
        }
    }
}

}  // namespace
}  // namespace keilfeld::testing
