// The handlers of the control panel, the info panel and the window.

#include "ui/form.hpp"

#include "simulation/wave_fronts.hpp"
#include "texts/voltage_readout.hpp"
#include "ui/electron_clock.hpp"
#include "ui/focus_handoff.hpp"
#include "ui/locale_readout.hpp"
#include "ui/panel.hpp"
#include "ui/scene_panel.hpp"
#include "ui/scroll_bar.hpp"

#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>

namespace keilfeld {

void TForm1::FormCreate(QObject*)
{
    // Repaints of the window and the scene panel fill every pixel themselves, so Qt's
    // backing store shows each one in a single transfer without a background flash.
    setAttribute(Qt::WA_OpaquePaintEvent, false);
    Panel1->setAttribute(Qt::WA_OpaquePaintEvent, true);
}

void TForm1::ShowVoltage() { Edit1->setText(LocaleVoltageReadout(static_cast<int>(-Simulation.FieldStrength))); }

void TForm1::FormActivate(QObject*)
{
    Session.SetVoltage(ScrollBar1->Position());
    ShowVoltage();
}

void TForm1::FormCloseQuery(QObject*, bool& /*CanClose*/)
{
    Simulation.Paused = false;
    Simulation.Stopped = true;
}

void TForm1::Button1Click(QObject*)
{
    Session.SetSpeed(ScrollBar2->Position());
    Simulation.Stopped = false;
    Simulation.Paused = false;
    Button4->setEnabled(true);
    Button7->setEnabled(true);
    Button3->show();
    Button4->hide();
    ScrollBar1->setEnabled(false);
    ScrollBar2->setEnabled(false);
    // The handler runs the whole run: the electrons' clock goes from its beginning.
    ElectronClock->Wake(true);
    Session.StartOrRestart();
}

void TForm1::Button3Click(QObject*)
{
    Session.SetPaused(true);
    ElectronClock->Stop();
    Button4->show();
    // A disabled "Weiter" cannot take the focus; "Start" is then the way on.
    HideHandingFocusTo(Button3, Button4, Button1);
    ScrollBar1->setEnabled(true);
    ScrollBar2->setEnabled(true);
}

void TForm1::Button4Click(QObject*)
{
    Session.SetPaused(false);
    ElectronClock->Wake();
    Button3->show();
    HideHandingFocusTo(Button4, Button3, Button1);
    ScrollBar1->setEnabled(false);
    ScrollBar2->setEnabled(true);
}

// "Vorlauf": the run goes ahead to its first wave at the screen, without the pacing, and on
// from there at its pace (a held run holds again there). Without a run it starts one, as
// "Start" does; that run is then this handler's, to its end.
void TForm1::Button7Click(QObject*)
{
    if (!Session.CanRunAheadToScreen())
        return;
    const bool starts = !Session.Running();
    Session.RunAheadToScreen();
    if (starts)
        Button1->click();
}

void TForm1::ScrollBar1Change(QObject*)
{
    Session.SetVoltage(ScrollBar1->Position());
    ShowVoltage();
    Button4->setEnabled(false);
}

void TForm1::ScrollBar2Change(QObject*)
{
    Session.SetSpeed(ScrollBar2->Position());
    Button4->setEnabled(false);
}

// A toggled half wipes the scene; a held run shows its wave fronts again at once, with the
// halves now chosen, so that halves can be compared on a frozen picture.
void TForm1::CheckBox1Click(QObject*) { Session.SetSides(CheckBox1->isChecked(), CheckBox2->isChecked()); }

void TForm1::CheckBox2Click(QObject*) { Session.SetSides(CheckBox1->isChecked(), CheckBox2->isChecked()); }

// The focus goes with the panel: onto its one button while it covers the controls, back to
// "Start" when it leaves. The scene beneath keeps every pixel the run has drawn.
void TForm1::Button5Click(QObject*)
{
    Panel3->show();
    Button6->setFocus(Qt::OtherFocusReason);
}

void TForm1::Button6Click(QObject*)
{
    Panel3->hide();
    Button1->setFocus(Qt::OtherFocusReason);
}

// A voltage typed into the readout moves the bar, and the bar's change does the rest; what
// is no voltage gives way to the bar's value.
void TForm1::Edit1Exit(QObject*)
{
    if (Edit1->isReadOnly())
        return;
    if (const std::optional<int> position = VoltagePositionFromEntry(Edit1->text().toStdString()))
        ScrollBar1->setValue(*position);
    Edit1->setText(LocaleVoltageReadout(ScrollBar1->Position()));
}

void TForm1::EndeClick(QObject*)
{
    Simulation.Paused = false;
    Simulation.Stopped = true;
    close();
    EndProgram(0);
}

}  // namespace keilfeld
