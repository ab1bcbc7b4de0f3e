// "Intensität am Schirm" in the window: the key I ticks it, the fringes show over the screen
// without touching the scene's picture, and unticked the panel is exactly as before.

#include "scene/fringe_drawing.hpp"
#include "tests/ui/form_fixture.hpp"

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

}  // namespace
}  // namespace keilfeld::testing
