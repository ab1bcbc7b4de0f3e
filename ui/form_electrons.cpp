// "Einzelelektronen": the face-on screen's panel beside the control panel, the electrons'
// rate and "Schirm löschen".

#include "ui/form.hpp"

#include "ui/electron_clock.hpp"
#include "ui/ruler_overlay.hpp"
#include "ui/screen_face_panel.hpp"
#include "ui/scroll_bar.hpp"
#include "ui/zoom.hpp"

#include <QCheckBox>
#include <QPushButton>

namespace keilfeld {

void TForm1::ShowScreenFace()
{
    const bool shown = Session.ScreenFaceShown();
    RulerOverlay->Sync();  // its reading in wavelengths comes and goes with the fringes
    ScrollBar3->setVisible(Session.ElectronsShown());
    Button8->setVisible(Session.ElectronsShown());
    if (shown)
        Panel4->Repaint();
    if (shown == Panel4->isVisibleTo(this))
        return;
    // Hidden first, so that a narrower window does not show it cut; shown once it has room.
    if (!shown)
        Panel4->hide();
    WindowZoom.SetLayoutSize(shown ? ScreenFaceLayoutSize : ClassicLayoutSize);
    if (shown)
        Panel4->show();
}

void TForm1::CheckBox5Click(QObject*)
{
    Session.SetElectronsShown(CheckBox5->isChecked());
    ShowScreenFace();
    if (Session.ElectronsShown())
        ElectronClock->Wake();
    else
        ElectronClock->Stop();
}

void TForm1::ScrollBar3Change(QObject*)
{
    Session.ElectronFlow().SetPosition(ScrollBar3->Position());
    Panel4->Repaint();  // the rate's label
}

void TForm1::Button8Click(QObject*)
{
    Session.ClearElectrons();
    Panel4->Repaint();
}

}  // namespace keilfeld
