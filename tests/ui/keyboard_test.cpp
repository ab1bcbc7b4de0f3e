// The window worked from the keyboard alone: the focus after every key, "Pause" and
// "Weiter" taking turns under Space and Enter, F1 and Escape for the info panel, and Ctrl+C
// for the scene, and the platform's standard keys for the same actions.

#include "tests/ui/form_fixture.hpp"

#include <QClipboard>
#include <QShortcut>

#include <functional>
#include <span>

namespace keilfeld::testing {
namespace {

using KeyboardTest = FormTest;

struct TKeyStep {
    const char* What;
    Qt::Key Key;
    Qt::KeyboardModifiers Modifiers;
    const char* Focus;  // object name; "" for no focus
    bool InfoShown;
    bool IsPaused;
};

void Press(TForm1& form, Qt::Key key, Qt::KeyboardModifiers modifiers)
{
    QWidget* target = QApplication::focusWidget() ? QApplication::focusWidget() : &form;
    QTest::keyClick(target, key, modifiers);
}

void Walk(TForm1& form, std::span<const TKeyStep> steps)
{
    for (const TKeyStep& step : steps) {
        SCOPED_TRACE(step.What);
        Press(form, step.Key, step.Modifiers);
        QWidget* focus = QApplication::focusWidget();
        EXPECT_EQ(focus ? focus->objectName().toStdString() : "", step.Focus);
        EXPECT_EQ(form.Panel3->isVisible(), step.InfoShown);
        EXPECT_EQ(form.Simulation.Paused, step.IsPaused);
    }
}

constexpr Qt::KeyboardModifiers None = Qt::NoModifier;

TEST_F(KeyboardTest, PauseAndWeiterTakeTurnsUnderTheKeysWithTheFocusOnThem)
{
    ASSERT_EQ(QApplication::focusWidget(), form->Button6);
    const TKeyStep steps[] = {
        {"F1 with the info panel shown", Qt::Key_F1, None, "Button6", true, false},
        {"Escape hides the info panel; Start takes the focus", Qt::Key_Escape, None, "Button1", false, false},
        {"Escape again", Qt::Key_Escape, None, "Button1", false, false},
        {"Tab to Pause", Qt::Key_Tab, None, "Button3", false, false},
        {"Space on Pause", Qt::Key_Space, None, "Button4", false, true},
        {"Space on Weiter", Qt::Key_Space, None, "Button3", false, false},
        {"Enter on Pause", Qt::Key_Return, None, "Button4", false, true},
        {"Enter on Weiter", Qt::Key_Return, None, "Button3", false, false},
        {"F1 puts the focus on the panel's button", Qt::Key_F1, None, "Button6", true, false},
        {"Space there hides the panel, nothing else", Qt::Key_Space, None, "Button1", false, false},
        {"Tab to Pause", Qt::Key_Tab, None, "Button3", false, false},
        {"Space on Pause", Qt::Key_Space, None, "Button4", false, true},
        {"Tab to Vorlauf", Qt::Key_Tab, None, "Button7", false, true},
        {"Tab past the voltage bar, enabled while paused", Qt::Key_Tab, None, "ScrollBar1", false, true},
        {"Tab to the readout", Qt::Key_Tab, None, "Edit1", false, true},
        {"F1 from the readout", Qt::Key_F1, None, "Button6", true, true},
        {"Tab stays on the panel", Qt::Key_Tab, None, "Button6", true, true},
        {"Shift+Tab stays on the panel", Qt::Key_Tab, Qt::ShiftModifier, "Button6", true, true},
        {"Enter on Zur Simulation", Qt::Key_Return, None, "Button1", false, true},
        {"Tab to Weiter", Qt::Key_Tab, None, "Button4", false, true},
        {"Space on Weiter", Qt::Key_Space, None, "Button3", false, false},
    };
    Walk(*form, steps);
    EXPECT_EQ(form->Edit1->text(), "5,0");
    EXPECT_TRUE(form->CheckBox1->isChecked() && form->CheckBox2->isChecked());
}

TEST_F(KeyboardTest, NoKeyWorksTheControlsTheInfoPanelCovers)
{
    int endings = 0;
    form->EndProgram = [&](int) { ++endings; };
    // Space at start, and Tab four times then Space (once "Ende" beneath the panel), each
    // only dismiss the panel.
    const TKeyStep steps[] = {
        {"Space at start", Qt::Key_Space, None, "Button1", false, false},
        {"F1", Qt::Key_F1, None, "Button6", true, false},
        {"Tab", Qt::Key_Tab, None, "Button6", true, false},
        {"Tab", Qt::Key_Tab, None, "Button6", true, false},
        {"Tab", Qt::Key_Tab, None, "Button6", true, false},
        {"Tab", Qt::Key_Tab, None, "Button6", true, false},
        {"Space", Qt::Key_Space, None, "Button1", false, false},
    };
    Walk(*form, steps);
    EXPECT_EQ(endings, 0);
    EXPECT_FALSE(form->Simulation.RunExecuting);
    EXPECT_TRUE(form->Button3->isVisible());
}

TEST_F(KeyboardTest, PauseWithWeiterDisabledHandsTheFocusToStart)
{
    const TKeyStep steps[] = {
        {"Escape", Qt::Key_Escape, None, "Button1", false, false},
        {"Tab to Pause", Qt::Key_Tab, None, "Button3", false, false},
        {"Space on Pause", Qt::Key_Space, None, "Button4", false, true},
        {"Space on Weiter", Qt::Key_Space, None, "Button3", false, false},
        {"Tab to Vorlauf", Qt::Key_Tab, None, "Button7", false, false},
        // The voltage bar is disabled after "Weiter"; Tab goes on to the readout and beyond.
        {"Tab", Qt::Key_Tab, None, "Edit1", false, false},
        {"Tab", Qt::Key_Tab, None, "Ende", false, false},
        {"Tab", Qt::Key_Tab, None, "Button5", false, false},
        {"Tab", Qt::Key_Tab, None, "ScrollBar2", false, false},
        {"Right: the speed changes and Weiter is disabled", Qt::Key_Right, None, "ScrollBar2", false, false},
        {"Back", Qt::Key_Tab, Qt::ShiftModifier, "Button5", false, false},
        {"Back", Qt::Key_Tab, Qt::ShiftModifier, "Ende", false, false},
        {"Back", Qt::Key_Tab, Qt::ShiftModifier, "Edit1", false, false},
        {"Back", Qt::Key_Tab, Qt::ShiftModifier, "Button7", false, false},
        {"Back to Pause", Qt::Key_Tab, Qt::ShiftModifier, "Button3", false, false},
        {"Space on Pause: Weiter cannot take the focus, Start can", Qt::Key_Space, None, "Button1", false, true},
    };
    Walk(*form, steps);
    EXPECT_FALSE(form->Button4->isEnabled());
    EXPECT_TRUE(form->Button4->isVisibleTo(form->Panel2));
    EXPECT_EQ(form->Edit1->text(), "5,0");
}

TEST_F(KeyboardTest, SpaceSpaceOnPauseHoldsAndContinuesARun)
{
    std::int32_t heldTicks = 0;
    TUiScript script(*form);
    script.Then([&] { QTest::keyClick(form->Button1, Qt::Key_Escape); })
        .Then([&] { QTest::keyClick(form->Button1, Qt::Key_Space); })  // "Start": runs until stopped
        .WaitUntil("the run steps", [this] { return form->Simulation.WaveFronts[1][0].Ticks > 20; })
        .Then([&] {
            QTest::keyClick(form->Button1, Qt::Key_Tab);
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space);
            EXPECT_TRUE(form->Simulation.Paused);
            EXPECT_EQ(QApplication::focusWidget(), form->Button4);
            heldTicks = form->Simulation.WaveFronts[1][0].Ticks;
        })
        .WaitUntil("a while of holding", [n = 0]() mutable { return ++n > 20; })
        .Then([&] {
            EXPECT_EQ(form->Simulation.WaveFronts[1][0].Ticks, heldTicks);
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space);
            EXPECT_FALSE(form->Simulation.Paused);
            EXPECT_EQ(QApplication::focusWidget(), form->Button3);
        })
        .WaitUntil("the run goes on", [&] { return form->Simulation.WaveFronts[1][0].Ticks > heldTicks + 5; })
        .Then([this] { form->Simulation.Stopped = true; });
    EXPECT_EQ(script.Run(), "");
}

TEST_F(KeyboardTest, CtrlCPutsASnapshotOfTheSceneOnTheClipboard)
{
    QImage copied;
    TUiScript script(*form);
    script.Then([&] { Click(form->Button6); })
        .Then([&] { Click(form->Button1); })
        .WaitUntil("wave fronts on the scene", [&] { return SilverPixels() > 200; })
        .Then([&] {
            QTest::keyClick(form->Button1, Qt::Key_C, Qt::ControlModifier);
            copied = QGuiApplication::clipboard()->image();
            ASSERT_EQ(copied.size(), QSize(600, 710));
            EXPECT_EQ(copied.convertToFormat(QImage::Format_RGB32),
                      form->Panel1->Surface().Image().convertToFormat(QImage::Format_RGB32));
        })
        .WaitUntil("the run draws on",
                   [&] {
                       return form->Panel1->Surface().Image().convertToFormat(QImage::Format_RGB32) !=
                              copied.convertToFormat(QImage::Format_RGB32);
                   })
        .Then([this] { form->Simulation.Stopped = true; });
    EXPECT_EQ(script.Run(), "");
    // The clipboard kept the picture of that moment while the run drew on.
    EXPECT_EQ(QGuiApplication::clipboard()->image().convertToFormat(QImage::Format_RGB32),
              copied.convertToFormat(QImage::Format_RGB32));
    // Nothing else changed: the panel and the controls are as they were.
    EXPECT_FALSE(form->Panel3->isVisible());
    EXPECT_TRUE(form->Button3->isVisible());
}

// Help, copying, zoom and full screen also answer to every key the platform has for them
// (here Ctrl+Insert for copying and Alt+Enter for full screen besides the described ones).
TEST_F(KeyboardTest, ThePlatformsStandardKeysTriggerTheirActions)
{
    struct TStandardCase {
        const char* What;
        QKeySequence::StandardKey Keys;
        std::function<void()> Before;
        std::function<bool()> Done;
    };
    bool wasFullScreen = false;
    const auto hideInfo = [&] {
        if (form->Panel3->isVisible())
            Click(form->Button6);
    };
    const TStandardCase cases[] = {
        {"help shows the info panel", QKeySequence::HelpContents, hideInfo, [&] { return form->Panel3->isVisible(); }},
        {"copy puts the scene on the clipboard", QKeySequence::Copy,
         [&] {
             hideInfo();
             QGuiApplication::clipboard()->clear();
         },
         [&] { return QGuiApplication::clipboard()->image().size() == QSize(600, 710); }},
        {"zoom in", QKeySequence::ZoomIn,
         [&] {
             form->WindowZoom.Set({false, 1.0, false});
         },
         [&] { return form->WindowZoom.Factor() == 1.25; }},
        {"zoom out", QKeySequence::ZoomOut,
         [&] {
             form->WindowZoom.Set({false, 1.0, false});
         },
         [&] { return form->WindowZoom.Factor() == 0.75; }},
        {"full screen on and off", QKeySequence::FullScreen, [&] { wasFullScreen = form->isFullScreen(); },
         [&] { return form->isFullScreen() != wasFullScreen; }},
    };
    // Room for the layout at 125 %: zooming in stops where it no longer fits.
    form->resize(1400, 1200);
    for (const TStandardCase& c : cases) {
        const QList<QKeySequence> bindings = QKeySequence::keyBindings(c.Keys);
        EXPECT_FALSE(bindings.isEmpty()) << c.What;
        for (const QKeySequence& keys : bindings) {
            SCOPED_TRACE(std::string(c.What) + " with " + keys.toString().toStdString());
            c.Before();
            // To the window, not to the focused button: a key no shortcut takes would click it
            // (Enter on "Start" would start a run that the test never ends).
            QTest::keySequence(form.get(), keys);
            EXPECT_TRUE(c.Done());
        }
    }
}

// Each key has one action: Qt runs neither of two shortcuts that share a key. The described
// keys keep theirs beside the platform's.
TEST_F(KeyboardTest, EveryKeyHasOneShortcutAndEveryDescribedKeyIsOne)
{
    QList<QKeySequence> keys;
    for (const QShortcut* shortcut : form->findChildren<QShortcut*>())
        for (const QKeySequence& key : shortcut->keys()) {
            EXPECT_FALSE(keys.contains(key)) << key.toString().toStdString();
            keys.append(key);
        }
    for (const char* described : {"F1", "Esc", "Ctrl+C", "Ctrl++", "Ctrl+=", "Ctrl+-", "Ctrl+0", "F11", "I", "H", "V"})
        EXPECT_TRUE(keys.contains(QKeySequence(QString::fromLatin1(described)))) << described;
    EXPECT_GT(keys.size(), 10);  // the platform's own keys came on top
}

}  // namespace
}  // namespace keilfeld::testing
