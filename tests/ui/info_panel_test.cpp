// "Info" and "Zur Simulation": the panel over the scene, the focus, and a run behind it.

#include "form_fixture.hpp"

namespace keilfeld::testing {
namespace {

using InfoPanelTest = FormTest;

TEST_F(InfoPanelTest, ZurSimulationHidesThePanelAndTheFocusWithIt)
{
    form->Button6->setFocus();
    QTest::keyClick(form->Button6, Qt::Key_Space);
    EXPECT_FALSE(form->Panel3->isVisible());
    EXPECT_EQ(QApplication::focusWidget(), nullptr);
    // Tab brings the focus to "Start", the first control in tab order.
    QTest::keyClick(form.get(), Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), form->Button1);
}

TEST_F(InfoPanelTest, InfoPressedAgainBeneathThePanelChangesNothing)
{
    Click(form->Button6);
    form->Button5->setFocus();
    QTest::keyClick(form->Button5, Qt::Key_Space);
    EXPECT_TRUE(form->Panel3->isVisible());
    // The focus stays on "Info" beneath the panel; pressing it again keeps everything.
    EXPECT_EQ(QApplication::focusWidget(), form->Button5);
    QTest::keyClick(form->Button5, Qt::Key_Space);
    EXPECT_TRUE(form->Panel3->isVisible());
    EXPECT_TRUE(form->Button3->isVisible());
    EXPECT_FALSE(Paused);
    EXPECT_FALSE(RunExecuting());
}

TEST_F(InfoPanelTest, PausedRunStaysPausedAndItsSceneStaysWiped)
{
    std::int32_t heldTicks = 0;
    TUiScript script(*form);
    script.Then([&] { Click(form->Button6); })
        .Then([&] { Click(form->Button1); })
        .WaitUntil("wave fronts on the scene", [&] { return SilverPixels() > 20; })
        .Then([&] {
            Click(form->Button3);
            heldTicks = WaveFronts[1][0].Ticks;
            Click(form->Button5);
        })
        .WaitUntil("a while", [n = 0]() mutable { return ++n > 10; })
        .Then([&] {
            Click(form->Button6);
            EXPECT_TRUE(Paused);
            EXPECT_EQ(WaveFronts[1][0].Ticks, heldTicks);
            EXPECT_EQ(SilverPixels(), 0);
        })
        .WaitUntil("a while longer", [n = 0]() mutable { return ++n > 10; })
        .Then([&] {
            EXPECT_EQ(SilverPixels(), 0) << "a held run drew";
            Click(form->Button4);
        })
        .WaitUntil("drawing again after Weiter", [&] { return SilverPixels() > 0; })
        .Then([] { Stopped = true; });
    EXPECT_EQ(script.Run(), "");
}

TEST_F(InfoPanelTest, InfoAndBackWipeWhatAnEarlierRunLeft)
{
    TUiScript script(*form);
    script.Then([&] { Click(form->Button6); })
        .Then([&] { Click(form->Button1); })
        .WaitUntil("wave fronts on the scene", [&] { return SilverPixels() > 20; })
        .Then([] { Stopped = true; });
    EXPECT_EQ(script.Run(), "");
    EXPECT_GT(SilverPixels(), 20);  // the ended run's picture stays
    Click(form->Button5);
    Click(form->Button6);
    EXPECT_EQ(SilverPixels(), 0);
}

}  // namespace
}  // namespace keilfeld::testing
