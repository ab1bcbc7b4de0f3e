/*
 * Keeps its own account of how the control panel should stand and compares it with the real form.
 * The form's signals, ObserveRun during a run and CloseQueryRan after a close query update the
 * expected state and the counts. Check then holds widgets, simulation fields and texts against
 * that state and returns the first mismatch as a sentence, or an empty string when all agree.
 */
#include "tests/reliability/control_panel_model.hpp"

#include "simulation/wave_fronts.hpp"
#include "texts/voltage_readout.hpp"
#include "ui/form.hpp"
#include "ui/panel.hpp"
#include "ui/scroll_bar.hpp"

#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>

namespace keilfeld::testing {

namespace {
// What depends on the state alone. Whether Weiter is enabled depends on bar movements instead, so
// Check takes it from barMovedSinceStart_.
struct TStateRow {
    TPanelState State;
    const char* Name;
    bool PauseVisible;
    bool WeiterVisible;
    bool VoltageBarEnabled;
    bool SpeedBarEnabled;
    bool Paused;
};

// The voltage bar stays locked after Weiter while the speed bar is free again; that is what sets
// Resumed apart from Running.
constexpr TStateRow stateTable[] = {
    {TPanelState::Idle, "idle", true, false, true, true, false},
    {TPanelState::Running, "running", true, false, false, false, false},
    {TPanelState::Paused, "paused", false, true, true, true, true},
    {TPanelState::Resumed, "resumed", true, false, false, true, false},
};

const TStateRow& RowOf(TPanelState state)
{
    for (const TStateRow& row : stateTable)
        if (row.State == state)
            return row;
    return stateTable[0];
}

std::string Describe(const char* what, bool actual) { return std::string(what) + (actual ? " is true" : " is false"); }
}  // namespace

TControlPanelModel::TControlPanelModel(TForm1& form) : form_(form)
{
    // Connected after the form's own handlers, so each of these runs once its handler has.
    connect(form.Button1, &QAbstractButton::clicked, this, [this] {
        // The form's handler executes the run inside the click, so this slot is reached only after
        // the run has ended, when ObserveRun has already counted it. Counting again would also put
        // a state paused meanwhile back to Running. A click arriving while a run executes is a new
        // Start and leaves the owed signal standing for the outer click.
        if (startSignalOwed_ && !form_.Simulation.RunExecuting) {
            startSignalOwed_ = false;  // the click whose run has just ended; seen when it began
            return;
        }
        Started();
    });
    connect(form.Button3, &QAbstractButton::clicked, this, [this] {
        ++counts_.Pause;
        state_ = TPanelState::Paused;
        pauseClearedByClose_ = false;
    });
    connect(form.Button4, &QAbstractButton::clicked, this, [this] {
        ++counts_.Weiter;
        state_ = TPanelState::Resumed;
        pauseClearedByClose_ = false;
    });
    // A moved bar rewrites the readout, so typed text no longer excuses a difference and Check
    // compares the two again.
    connect(form.ScrollBar1, &QAbstractSlider::valueChanged, this, [this] {
        ++counts_.VoltageBar;
        barMovedSinceStart_ = true;
        readoutTyped_ = false;
    });
    connect(form.ScrollBar2, &QAbstractSlider::valueChanged, this, [this] {
        ++counts_.SpeedBar;
        barMovedSinceStart_ = true;
        speedSet_ = true;
    });
    // textEdited comes only from the user's typing, not from setText, so the form's own updates of
    // the readout don't count as typed.
    connect(form.Edit1, &QLineEdit::textEdited, this, [this] {
        ++counts_.ReadoutTyped;
        readoutTyped_ = true;
    });
    connect(form.Button5, &QAbstractButton::clicked, this, [this] {
        ++counts_.Info;
        infoShown_ = true;
    });
    connect(form.Button6, &QAbstractButton::clicked, this, [this] {
        ++counts_.ZurSimulation;
        infoShown_ = false;
    });
    for (QCheckBox* box : {form.CheckBox1, form.CheckBox2})
        connect(box, &QAbstractButton::clicked, this, [this] { ++counts_.SideBoxes; });
}

// Reached once per Start, from ObserveRun or from the click. It ends the effects of an earlier
// close and of earlier bar movements, so Weiter is expected enabled again.
void TControlPanelModel::Started()
{
    ++counts_.Start;
    state_ = TPanelState::Running;
    barMovedSinceStart_ = false;
    speedSet_ = true;
    stoppedByClose_ = false;
    pauseClearedByClose_ = false;
}

// Acts once per run, at the first call that finds it executing. runSeen_ is cleared only by a call
// between runs; without one, the next run would pass for the same.
void TControlPanelModel::ObserveRun()
{
    if (!form_.Simulation.RunExecuting) {
        runSeen_ = false;
        return;
    }
    if (!runSeen_) {
        runSeen_ = true;
        Started();
        startSignalOwed_ = true;
    }
}

// state_ stays as it was: the buttons are still checked against its row, while Stopped is expected
// until the next Start and Paused is expected false until the next Pause.
void TControlPanelModel::CloseQueryRan()
{
    stoppedByClose_ = true;
    pauseClearedByClose_ = true;
}

std::string TControlPanelModel::Check() const
{
    const TStateRow& row = RowOf(state_);
    const std::string in = std::string(" (state ") + row.Name + ")";
    // isHidden tells whether the button itself was hidden, whereas isVisible would also be false
    // under a window not yet shown.
    const bool pauseShown = !form_.Button3->isHidden();
    const bool weiterShown = !form_.Button4->isHidden();
    // Once exactly one of the two shows, comparing Pause with the row settles Weiter too.
    if (pauseShown == weiterShown)
        return std::string(pauseShown ? "both" : "neither") + " of Pause and Weiter visible" + in;
    if (pauseShown != row.PauseVisible)
        return Describe("Pause visible", pauseShown) + in;
    if (!form_.Button3->isEnabled())
        return "Pause disabled" + in;
    if (form_.Button4->isEnabled() != !barMovedSinceStart_)
        return Describe("Weiter enabled", form_.Button4->isEnabled()) +
               (barMovedSinceStart_ ? ", though a bar moved since the last Start" : ", though no bar moved") + in;
    if (form_.ScrollBar1->isEnabled() != row.VoltageBarEnabled)
        return Describe("voltage bar enabled", form_.ScrollBar1->isEnabled()) + in;
    if (form_.ScrollBar2->isEnabled() != row.SpeedBarEnabled)
        return Describe("speed bar enabled", form_.ScrollBar2->isEnabled()) + in;

    const QWidget* always[] = {form_.Button1, form_.Button5, form_.Ende, form_.CheckBox1, form_.CheckBox2, form_.Edit1};
    for (const QWidget* control : always)
        if (control->isHidden() || !control->isEnabled())
            return control->objectName().toStdString() + " hidden or disabled" + in;

    // "Vorlauf" lifts a hold until the run has arrived at the screen.
    const bool pausedExpected = row.Paused && !pauseClearedByClose_ && !form_.Session.RunningAhead();
    if (form_.Simulation.Paused != pausedExpected)
        return Describe("Paused", form_.Simulation.Paused) + in;
    if (form_.Simulation.Stopped != stoppedByClose_)
        return Describe("Stopped", form_.Simulation.Stopped) + in;

    // The field is the bar's position negated: 5000 on the bar must give -5000.
    const int voltage = form_.ScrollBar1->Position();
    const int speed = form_.ScrollBar2->Position();
    if (form_.Simulation.FieldStrength < -8000 || form_.Simulation.FieldStrength > 0 ||
        form_.Simulation.FieldStrength != static_cast<Extended>(-voltage))
        return "FieldStrength " + std::to_string(static_cast<double>(form_.Simulation.FieldStrength)) +
               " with the voltage bar at " + std::to_string(voltage);
    // SpeedSetting must still be 0 until a Start or a movement of the speed bar has set it; from
    // then on it equals the bar.
    if (speedSet_ ? (form_.Simulation.SpeedSetting < 1 || form_.Simulation.SpeedSetting > 40 ||
                     form_.Simulation.SpeedSetting != speed)
                  : form_.Simulation.SpeedSetting != 0)
        return "SpeedSetting " + std::to_string(form_.Simulation.SpeedSetting) + " with the speed bar at " +
               std::to_string(speed);
    const std::string readout = form_.Edit1->text().toStdString();
    if (!readoutTyped_ && readout != FormatVoltageReadout(voltage, U','))
        return "readout \"" + readout + "\" with the voltage bar at " + std::to_string(voltage);
    // At 0 V the signs are a blank, not an empty text.
    const char* wire = voltage == 0 ? " " : "+";
    const char* plates = voltage == 0 ? " " : "-";
    const auto sign = [&](TSceneLabel label) { return form_.SignCaption(label).toStdString(); };
    const std::string wireSign = sign(&TSceneLayout::Label1), leftSign = sign(&TSceneLayout::Label2),
                      rightSign = sign(&TSceneLayout::Label4);
    if (wireSign != wire || leftSign != plates || rightSign != plates)
        return "sign labels \"" + wireSign + leftSign + rightSign + "\" with the voltage bar at " +
               std::to_string(voltage);
    // Equal values are the mismatch here, since one says hidden and the other shown.
    if (form_.Panel3->isHidden() == infoShown_)
        return Describe("info panel shown", !form_.Panel3->isHidden());
    return {};
}

}  // namespace keilfeld::testing
