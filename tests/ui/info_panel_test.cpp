// "Info" and "Zur Simulation": the panel over the scene, the focus, and the picture beneath.

#include "tests/ui/form_fixture.hpp"

namespace keilfeld::testing {
namespace {

using InfoPanelTest = FormTest;

TEST_F(InfoPanelTest, TheFocusGoesWithThePanel)
{
    // Shown at start: the focus is on its button, and Tab never leaves it.
    EXPECT_EQ(QApplication::focusWidget(), form->Button6);
    QTest::keyClick(form->Button6, Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), form->Button6);
    QTest::keyClick(form->Button6, Qt::Key_Tab, Qt::ShiftModifier);
    EXPECT_EQ(QApplication::focusWidget(), form->Button6);
    // Hidden: "Start" takes the focus.
    QTest::keyClick(form->Button6, Qt::Key_Space);
    EXPECT_FALSE(form->Panel3->isVisible());
    EXPECT_EQ(QApplication::focusWidget(), form->Button1);
    // "Info" from the keyboard: the focus moves onto the panel with it.
    form->Button5->setFocus();
    QTest::keyClick(form->Button5, Qt::Key_Space);
    EXPECT_TRUE(form->Panel3->isVisible());
    EXPECT_EQ(QApplication::focusWidget(), form->Button6);
    // Whatever tries to put the focus beneath the panel, it stays on the panel's button.
    form->Ende->setFocus();
    EXPECT_EQ(QApplication::focusWidget(), form->Button6);
    EXPECT_FALSE(form->Simulation.Paused);
    EXPECT_FALSE(form->Simulation.RunExecuting);
}

TEST_F(InfoPanelTest, APausedPictureSurvivesThePanel)
{
    QImage held;
    TUiScript script(*form);
    script.Then([&] { Click(form->Button6); })
        .Then([&] { Click(form->Button1); })
        .WaitUntil("wave fronts on the scene", [&] { return SilverPixels() > 20; })
        .Then([&] {
            Click(form->Button3);
            held = form->Panel1->Surface().Image().copy();
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_F1);
            EXPECT_TRUE(form->Panel3->isVisible());
        })
        .WaitUntil("a while", [n = 0]() mutable { return ++n > 10; })
        .Then([&] {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
            EXPECT_FALSE(form->Panel3->isVisible());
            EXPECT_TRUE(form->Simulation.Paused);
            // Pixel for pixel as it was, and so on the screen.
            EXPECT_EQ(form->Panel1->Surface().Image(), held);
            EXPECT_EQ(form->Panel1->grab().toImage().convertToFormat(QImage::Format_RGB32), held);
        })
        .WaitUntil("a while longer", [n = 0]() mutable { return ++n > 10; })
        .Then([&] {
            EXPECT_EQ(form->Panel1->Surface().Image(), held) << "a held run drew";
            form->Simulation.Paused = false;
            form->Simulation.Stopped = true;
        });
    EXPECT_EQ(script.Run(), "");
}

TEST_F(InfoPanelTest, InfoAndBackKeepWhatAnEarlierRunLeft)
{
    TUiScript script(*form);
    script.Then([&] { Click(form->Button6); })
        .Then([&] { Click(form->Button1); })
        .WaitUntil("wave fronts on the scene", [&] { return SilverPixels() > 20; })
        .Then([this] { form->Simulation.Stopped = true; });
    EXPECT_EQ(script.Run(), "");
    const QImage left = form->Panel1->Surface().Image().copy();
    Click(form->Button5);
    Click(form->Button6);
    EXPECT_EQ(form->Panel1->Surface().Image(), left);
}

}  // namespace
}  // namespace keilfeld::testing
