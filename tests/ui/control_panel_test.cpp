// The control panel's handlers: readout, sign labels, bars, and the states that "Start",
// "Pause" and "Weiter" leave the panel in.

#include "scene/headless_scene_run.hpp"
#include "simulation/exact_constants.hpp"
#include "simulation/run_loop.hpp"
#include "tests/ui/form_fixture.hpp"
#include "texts/voltage_readout.hpp"

#include <QSignalSpy>

#include <QWheelEvent>
#include <optional>

namespace keilfeld::testing {
namespace {

using ControlPanelTest = FormTest;

// The bar counts in thousandths of the unit the readout shows, and the readout rounds half up to
// one decimal: 49 is 0.049 and shows as 0,0, while 50 is 0.05 and shows as 0,1. The simulation
// gets the unrounded position with its sign turned, so 4949 gives a field of -4949 although the
// text says 4,9.
TEST_F(ControlPanelTest, ReadoutFollowsTheBarInTheUsersLocale)
{
    const std::tuple<QLocale, int, const char*> table[] = {
        {QLocale(QLocale::German, QLocale::Germany), 0, "0,0"},
        {QLocale(QLocale::German, QLocale::Germany), 49, "0,0"},
        {QLocale(QLocale::German, QLocale::Germany), 50, "0,1"},
        {QLocale(QLocale::German, QLocale::Germany), 150, "0,2"},
        {QLocale(QLocale::German, QLocale::Germany), 4949, "4,9"},
        {QLocale(QLocale::German, QLocale::Germany), 4950, "5,0"},
        {QLocale(QLocale::English, QLocale::UnitedStates), 5000, "5.0"},
        {QLocale(QLocale::English, QLocale::UnitedStates), 8000, "8.0"},
    };
    for (const auto& [locale, position, text] : table) {
        // The locale has to be in place before the bar moves, because the text is written when the
        // value changes. Neighbouring rows hold different positions for the same reason: setting
        // an equal value would emit no change and leave the old text standing.
        QLocale::setDefault(locale);
        form->ScrollBar1->setValue(position);
        EXPECT_EQ(form->Edit1->text().toStdString(), text) << position;
        EXPECT_EQ(form->Simulation.FieldStrength, static_cast<long double>(-position));
    }
}

// The readout ignores around an entry what Qt's trimming takes off, as it did when it trimmed
// with Qt: Qt's table of white space against the readout's own, over every code point.
TEST(VoltageEntryTest, WhiteSpaceIsWhatQtTrims)
{
    for (char32_t c = 0; c <= 0x10FFFF; ++c) {
        // Digits and separators would alter the number itself: a 1 on both sides makes 12,51.
        // Surrogates are not characters on their own.
        if ((c >= 0xD800 && c <= 0xDFFF) || (c >= U'0' && c <= U'9') || c == U'.' || c == U',')
            continue;  // no character, or part of a voltage
        const QString around = QString::fromUcs4(&c, 1);
        const QString entry = around + QStringLiteral("2,5") + around;
        // Qt's own trimming decides what to expect. A space on both sides trims back to 2,5 and
        // must give position 2500; an x on both sides stays and must give no position at all.
        const std::optional<int> expected =
            entry.trimmed() == QStringLiteral("2,5") ? std::optional<int>(2500) : std::nullopt;
        // An assertion rather than an expectation, so a wrong table stops at its first code point
        // instead of reporting up to a million.
        ASSERT_EQ(VoltagePositionFromEntry(entry.toStdString()), expected)
            << "U+" << std::hex << static_cast<unsigned>(c);
    }
}

TEST_F(ControlPanelTest, AVoltageTypedIntoTheReadoutSetsTheBar)
{
    // The info panel has to go first, since the readout beneath it cannot take the focus while the
    // panel is shown.
    Click(form->Button6);
    QSignalSpy changes(form->ScrollBar1, &QScrollBar::valueChanged);
    // Selecting the old text first makes the typed characters replace it instead of being added to
    // it. The finishing key then hands the entry over.
    auto type = [&](const char* text, Qt::Key finish) {
        form->Edit1->setFocus();
        form->Edit1->selectAll();
        QTest::keyClicks(form->Edit1, QString::fromUtf8(text));
        if (finish == Qt::Key_Tab)
            QTest::keyClick(form->Edit1, Qt::Key_Tab);  // leaving the field
        else
            QTest::keyClick(form->Edit1, finish);
    };
    // A point is accepted as well as a comma, but the readout is rewritten with the comma: 8.0
    // becomes 8,0.
    type("8.0", Qt::Key_Return);
    EXPECT_EQ(form->ScrollBar1->Position(), 8000);
    EXPECT_EQ(form->Simulation.FieldStrength, -8000.0L);
    EXPECT_EQ(form->Edit1->text(), "8,0");
    EXPECT_FALSE(form->Button4->isEnabled());
    type("0", Qt::Key_Tab);
    EXPECT_EQ(form->ScrollBar1->Position(), 0);
    EXPECT_EQ(form->SignCaption(&TSceneLayout::Label1).toStdString(), " ");
    // The entry is brought to tenths before it reaches the bar, so 2,34 sets 2300 and not 2340.
    type("2,34", Qt::Key_Enter);
    EXPECT_EQ(form->ScrollBar1->Position(), 2300);
    EXPECT_EQ(form->SignCaption(&TSceneLayout::Label1).toStdString(), "+");
    // One signal for each accepted entry: 5000 to 8000, to 0, to 2300. The refused entries below
    // are measured against this count.
    ASSERT_EQ(changes.count(), 3);

    // What is no voltage gives way to the bar's value and changes nothing.
    for (const char* text : {"", "abc", "9,5", "-1"}) {
        // A number beyond the bar's range is refused, not clamped: 9,5 leaves 2300 in place and
        // does not become 8000.
        type(text, Qt::Key_Return);
        EXPECT_EQ(form->Edit1->text(), "2,3") << text;
        EXPECT_EQ(form->ScrollBar1->Position(), 2300) << text;
    }
    EXPECT_EQ(changes.count(), 3);
}

TEST_F(ControlPanelTest, TheReadoutTakesTypingExactlyWhileTheVoltageBarDoes)
{
    // Declared outside the script because the field is read in the middle of the run and compared
    // after the script has ended.
    Extended runField = 0;
    TUiScript script(*form);
    script.Then([&] { Click(form->Button6); })
        .Then([&] {
            EXPECT_FALSE(form->Edit1->isReadOnly());
            form->Edit1->setText("7,5");
            QTest::keyClick(form->Edit1, Qt::Key_Return);
            Click(form->Button1);  // the run takes the typed voltage
        })
        .WaitUntil("the run steps", [this] { return form->Simulation.WaveFronts[1][0].Ticks > 5; })
        .Then([&] {
            runField = form->Simulation.FieldStrength;
            EXPECT_TRUE(form->Edit1->isReadOnly());
            form->Edit1->setFocus();
            // The bar is disabled during the run, so the key strokes must not get round it through
            // the readout: the position stays 7500.
            QTest::keyClicks(form->Edit1, "1");
            QTest::keyClick(form->Edit1, Qt::Key_Return);
            EXPECT_EQ(form->ScrollBar1->Position(), 7500);
            EXPECT_EQ(form->Edit1->text(), "7,5");
            Click(form->Button3);
            EXPECT_FALSE(form->Edit1->isReadOnly());
            // The run is being held at this point, so the pause is lifted as well as the stop
            // requested. The state table test below ends a run that is stepping and sets the stop
            // alone.
            form->Simulation.Paused = false;
            form->Simulation.Stopped = true;
        });
    EXPECT_EQ(script.Run(), "");
    EXPECT_EQ(runField, Extended(-7500));
}

TEST_F(ControlPanelTest, SignLabelsBlankOnlyAtZero)
{
    // The signs follow the exact position, not the rounded text: at 1 and 49 the readout shows 0,0
    // but the signs are there. Zero comes twice to show that they also blank again after having
    // been shown.
    const std::pair<int, const char*> table[] = {{0, " "}, {1, "+"}, {49, "+"}, {0, " "}, {8000, "+"}};
    for (const auto& [position, wire] : table) {
        form->ScrollBar1->setValue(position);
        EXPECT_EQ(form->SignCaption(&TSceneLayout::Label1).toStdString(), wire) << position;
        const std::string plate = position == 0 ? " " : "-";
        EXPECT_EQ(form->SignCaption(&TSceneLayout::Label2).toStdString(), plate);
        EXPECT_EQ(form->SignCaption(&TSceneLayout::Label4).toStdString(), plate);
    }
}

// A headless run (the trace tool's) begins with the scene the window shows at the same
// voltage: the signs shown or blanked by the same rule.
TEST_F(ControlPanelTest, HeadlessRunShowsTheSceneAsTheWindowDoes)
{
    for (const int position : {0, 1, 5000, 8000, 0}) {
        SCOPED_TRACE(position);
        form->ScrollBar1->setValue(position);
        THeadlessSceneRun headless;
        headless.Session.SetVoltage(position);
        // The speed is copied from the window's bar so that both scenes start from the same
        // settings.
        headless.Session.SetSpeed(form->ScrollBar2->Position());
        // The scene as the run's repaint leaves it, nothing drawn yet.
        TSimulationRun run(headless.Session.Simulation, headless.Session, {.Pacing = false});
        // Begin prepares the run without stepping it, so the two images can be compared exactly,
        // pixel for pixel.
        run.Begin();
        EXPECT_EQ(headless.Surface().Image(), form->Panel1->Surface().Image());
    }
}

TEST_F(ControlPanelTest, BarsMoveByTheirStepsAndReportOnlyRealChanges)
{
    TScrollBar* bar = form->ScrollBar1;
    QSignalSpy changes(bar, &QAbstractSlider::valueChanged);
    bar->setFocus();
    // The rows build on each other and cannot be reordered. From 5000 an arrow key moves by 100
    // and a page key by 1000, which gives 5100, 6100, 6000 and 5000, before End and Home jump to
    // the limits.
    const std::pair<Qt::Key, int> keys[] = {
        {Qt::Key_Right, 5100},  {Qt::Key_PageDown, 6100}, {Qt::Key_Left, 6000},
        {Qt::Key_PageUp, 5000}, {Qt::Key_End, 8000},      {Qt::Key_Home, 0},
    };
    for (const auto& [key, position] : keys) {
        QTest::keyClick(bar, key);
        EXPECT_EQ(bar->value(), position) << key;
    }
    EXPECT_EQ(changes.count(), 6);
    // At the end of the range nothing changes, no handler runs, "Weiter" stays as it was.
    form->Button4->setEnabled(true);
    // The bar stands at 0, so both keys ask for a position it already has. The button was enabled
    // by hand just before; a handler that ran anyway would disable it and be caught below.
    QTest::keyClick(bar, Qt::Key_Left);
    QTest::keyClick(bar, Qt::Key_Home);
    EXPECT_EQ(changes.count(), 6);
    EXPECT_TRUE(form->Button4->isEnabled());
    // A page step near the end is clamped.
    bar->setValue(7500);
    QTest::keyClick(bar, Qt::Key_PageDown);
    EXPECT_EQ(bar->value(), 8000);
    EXPECT_FALSE(form->Button4->isEnabled());
}

TEST_F(ControlPanelTest, MouseOnTheBarStepsByArrowAndPage)
{
    TScrollBar* bar = form->ScrollBar1;
    form->Panel3->hide();
    const std::tuple<QStyle::SubControl, int, const char*> clicks[] = {
        {QStyle::SC_ScrollBarAddLine, 5100, "right arrow"},
        {QStyle::SC_ScrollBarSubLine, 5000, "left arrow"},
        {QStyle::SC_ScrollBarAddPage, 6000, "track right of the thumb"},
        {QStyle::SC_ScrollBarSubPage, 5000, "track left of the thumb"},
    };
    for (const auto& [part, position, what] : clicks) {
        // The part is located anew for each click, because the thumb has moved and the track on
        // either side of it has changed length.
        QTest::mouseClick(bar, Qt::LeftButton, Qt::NoModifier, BarPart(bar, part).center());
        EXPECT_EQ(bar->value(), position) << what;
        EXPECT_EQ(form->Edit1->text().toStdString(), FormatVoltageReadout(position, U','));
    }
    // The wheel moves it by arrow steps, one per notch.
    const QPoint centre = bar->rect().center();
    // A notch is 120 units of angle, so -240 is two notches towards higher values: 5000 to 5200.
    // Qt's usual setting would move several steps per notch; here it is one.
    QWheelEvent down(centre, bar->mapToGlobal(centre), QPoint(), QPoint(0, -240), Qt::NoButton, Qt::NoModifier,
                     Qt::NoScrollPhase, false);
    QCoreApplication::sendEvent(bar, &down);
    EXPECT_EQ(bar->value(), 5200);
    QWheelEvent up(centre, bar->mapToGlobal(centre), QPoint(), QPoint(0, 120), Qt::NoButton, Qt::NoModifier,
                   Qt::NoScrollPhase, false);
    QCoreApplication::sendEvent(bar, &up);
    EXPECT_EQ(bar->value(), 5100);
    // The thumb keeps the style's standard size, whatever the page step.
    const QStyleOptionSlider option = BarOption(bar);
    const QRect thumb = BarPart(bar, QStyle::SC_ScrollBarSlider);
    // Qt normally sizes the thumb by page step over range plus page step, here 1000 / 9000 or a
    // ninth of the track. This bar must stay at the style's minimum instead.
    EXPECT_EQ(thumb.width(), bar->style()->pixelMetric(QStyle::PM_ScrollBarSliderMin, &option, bar));
}

struct TPanelState {
    bool PauseVisible, WeiterVisible, VoltageEnabled, SpeedEnabled, IsPaused;
};

// Visibility is asked relative to the panel, so the answer is each button's own setting. What
// holds in all the states, such as "Start" being usable and no stop being requested, is checked
// here and not kept in the table.
void ExpectState(const TForm1& f, const TPanelState& s, const char* where)
{
    SCOPED_TRACE(where);
    EXPECT_EQ(f.Button3->isVisibleTo(f.Panel2), s.PauseVisible);
    EXPECT_EQ(f.Button4->isVisibleTo(f.Panel2), s.WeiterVisible);
    EXPECT_EQ(f.ScrollBar1->isEnabled(), s.VoltageEnabled);
    EXPECT_EQ(f.ScrollBar2->isEnabled(), s.SpeedEnabled);
    EXPECT_EQ(f.Simulation.Paused, s.IsPaused);
    EXPECT_FALSE(f.Simulation.Stopped);
    EXPECT_TRUE(f.Button1->isVisible() && f.Button1->isEnabled());
}

constexpr TPanelState Idle{true, false, true, true, false};
constexpr TPanelState Running{true, false, false, false, false};
constexpr TPanelState PausedState{false, true, true, true, true};
// Not the same as Running: after "Weiter" the speed bar stays usable while the voltage bar is
// locked again.
constexpr TPanelState Resumed{true, false, false, true, false};

TEST_F(ControlPanelTest, StartPauseWeiterWalkTheStateTable)
{
    ExpectState(*form, Idle, "idle");
    std::int32_t heldTicks = 0;
    TUiScript script(*form);
    script.Then([&] { Click(form->Button6); })
        .Then([&] { Click(form->Button1); })  // runs until the script stops it
        .WaitUntil("the run steps", [this] { return form->Simulation.WaveFronts[1][0].Ticks > 20; })
        .Then([&] {
            ExpectState(*form, Running, "running");
            // "Weiter" is hidden here but must already be enabled, so that it can be used as soon
            // as "Pause" brings it up.
            EXPECT_TRUE(form->Button4->isEnabled());
            Click(form->Button3);
            ExpectState(*form, PausedState, "paused");
            EXPECT_TRUE(form->Button4->isEnabled());
            heldTicks = form->Simulation.WaveFronts[1][0].Ticks;
        })
        .WaitUntil("a while of holding", [n = 0]() mutable { return ++n > 20; })
        .Then([&] {
            // The wait before this step ended at its 21st poll, time enough for a run that ignored
            // the pause to move the count.
            EXPECT_EQ(form->Simulation.WaveFronts[1][0].Ticks, heldTicks) << "the run steps while paused";
            Click(form->Button4);
            ExpectState(*form, Resumed, "resumed");
        })
        .WaitUntil("the run goes on", [&] { return form->Simulation.WaveFronts[1][0].Ticks > heldTicks + 5; })
        .Then([&] {
            // The speed bar works while the run goes on, and takes "Weiter" away.
            form->ScrollBar2->setValue(33);
            EXPECT_EQ(form->Simulation.SpeedSetting, 33);
            Click(form->Button3);
            ExpectState(*form, PausedState, "paused again");
            // The speed change made during the run still counts after pausing: the button is
            // visible, as the table says, but disabled.
            EXPECT_FALSE(form->Button4->isEnabled());
            form->ScrollBar1->setValue(2000);
            EXPECT_EQ(form->Simulation.FieldStrength, -2000.0L);
            // Only "Start" goes on: a fresh run with the new settings. The restart launches
            // every wave front again, this marked one too.
            form->Simulation.WaveFronts[120][0].X = 77;
            Click(form->Button1);
            ExpectState(*form, Running, "restarted");
            EXPECT_TRUE(form->Button4->isEnabled());
        })
        .WaitUntil("the restarted run steps",
                   [this] {
                       // The tick count alone would prove nothing, as the old run was already past
                       // 25. The mark of 77 going back to 0 shows that the fronts were launched
                       // afresh.
                       return form->Simulation.WaveFronts[120][0].X == 0 && form->Simulation.WaveFronts[1][0].Ticks > 3;
                   })
        .Then([&] {
            // The speed set before the restart is the one the fresh run steps with.
            EXPECT_EQ(form->Simulation.TimeStep, 33 * TimeStepUnit);
            form->Simulation.Stopped = true;
        });
    EXPECT_EQ(script.Run(), "");
    EXPECT_FALSE(form->Simulation.RunExecuting);
}

TEST_F(ControlPanelTest, PauseBeforeAnyRunOnlySetsTheFlag)
{
    Click(form->Button3);
    ExpectState(*form, PausedState, "paused from idle");
    Click(form->Button4);
    // Without a run the buttons walk the same states, so this does not lead back to Idle: the
    // voltage bar stays disabled.
    ExpectState(*form, Resumed, "resumed with nothing running");
}

}  // namespace
}  // namespace keilfeld::testing
