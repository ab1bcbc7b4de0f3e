// "Intensität am Schirm" in the window: the key I ticks it, the fringes show over the screen
// without touching the scene's picture, and unticked the panel is exactly as before. "Helle
// Darstellung" (key H) shows scene and fringes light; Ctrl+C copies what is shown.

#include "scene/fringe_drawing.hpp"
#include "tests/ui/form_fixture.hpp"

#include <QClipboard>
#include <QGuiApplication>
#include <QTest>

namespace keilfeld::testing {
namespace {

class FringeDisplayTest : public FormTest {};

TEST_F(FringeDisplayTest, KeyITogglesTheFringesOverThePanelAndBackToTheSamePixels)
{
    Click(form->Button6);  // "Zur Simulation"
    const QImage picture = form->Panel1->Surface().Image().copy();
    const QImage before = form->Panel1->grab().toImage();
    ASSERT_FALSE(form->CheckBox3->isChecked());

    QTest::keyClick(form.get(), Qt::Key_I);
    ASSERT_TRUE(form->CheckBox3->isChecked());
    // No run yet: nothing reaches the screen, which shows dark.
    EXPECT_EQ(form->FringeCaption(), "Noch keine Welle am Schirm");
    const QImage on = form->Panel1->grab().toImage();
    EXPECT_EQ(on.pixel(300, 706), qRgb(0, 0, 0));
    EXPECT_EQ(before.pixel(300, 706), qRgb(255, 255, 255));
    // Over the scene only: its picture, which the run draws on, is unchanged.
    EXPECT_EQ(form->Panel1->Surface().Image(), picture);
    EXPECT_EQ(on.copy(0, 0, 600, FringeOverlayArea.top()), before.copy(0, 0, 600, FringeOverlayArea.top()));

    QTest::keyClick(form.get(), Qt::Key_I);
    EXPECT_FALSE(form->CheckBox3->isChecked());
    EXPECT_EQ(form->FringeCaption(), "");
    EXPECT_EQ(form->Panel1->grab().toImage(), before);
}

TEST_F(FringeDisplayTest, KeyHShowsTheSceneLightAndCtrlCCopiesItAsShown)
{
    Click(form->Button6);  // "Zur Simulation"
    ASSERT_NE(form->CheckBox4, nullptr);
    EXPECT_EQ(form->CheckBox4->parentWidget(), form->Panel2);
    EXPECT_EQ(form->CheckBox4->geometry(), QRect(56, 24, 160, 17));
    EXPECT_EQ(form->CheckBox4->accessibleName(), "Helle Darstellung");
    EXPECT_EQ(form->CheckBox4->nextInFocusChain(), form->Button1);
    const QImage picture = form->Panel1->Surface().Image().copy();
    const QImage before = form->Panel1->grab().toImage();
    ASSERT_FALSE(form->CheckBox4->isChecked());

    QTest::keyClick(form.get(), Qt::Key_H);
    ASSERT_TRUE(form->CheckBox4->isChecked());
    const QImage light = form->Panel1->grab().toImage();
    EXPECT_EQ(light.pixel(20, 400), qRgb(255, 255, 255));
    EXPECT_EQ(light.pixel(296, 201), qRgb(255, 0, 0));    // the wire keeps its red
    EXPECT_EQ(form->Panel1->Surface().Image(), picture);  // the exact picture stays dark

    // With the fringes: the copy is the light scene with the caption over it.
    QTest::keyClick(form.get(), Qt::Key_I);
    const QRect caption = FringeCaptionBounds(form->Session.Fringes(), form->FringeCaption());
    QGuiApplication::clipboard()->clear();
    QTest::keyClick(form.get(), Qt::Key_C, Qt::ControlModifier);
    const QImage copied = QGuiApplication::clipboard()->image().convertToFormat(QImage::Format_RGB32);
    ASSERT_EQ(copied.size(), QSize(600, 710));
    EXPECT_EQ(copied.pixel(20, 400), qRgb(255, 255, 255));
    int text = 0;
    for (int y = caption.top(); y <= caption.bottom(); ++y)
        for (int x = caption.left(); x <= caption.right(); ++x)
            text += copied.pixel(x, y) == qRgb(0, 0, 0);
    EXPECT_GT(text, 50);  // "Noch keine Welle am Schirm", dark on the light ground
    EXPECT_EQ(copied, form->Panel1->grab().toImage().convertToFormat(QImage::Format_RGB32));

    QTest::keyClick(form.get(), Qt::Key_I);
    QTest::keyClick(form.get(), Qt::Key_H);
    EXPECT_FALSE(form->CheckBox4->isChecked());
    EXPECT_EQ(form->Panel1->grab().toImage(), before);
}

}  // namespace
}  // namespace keilfeld::testing
