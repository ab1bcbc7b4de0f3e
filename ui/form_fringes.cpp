// "Intensität am Schirm": the fringes over the observation screen, on and off; "Helle
// Darstellung": the scene and the fringes light.

#include "ui/form.hpp"

#include "scene/scene_snapshot.hpp"
#include "scene/session_texts.hpp"
#include "ui/fringe_display.hpp"
#include "ui/locale_readout.hpp"
#include "ui/scene_panel.hpp"

#include <QCheckBox>

namespace keilfeld {

void TForm1::CheckBox3Click(QObject*)
{
    if (!RunHost.Fringes)
        RunHost.Fringes = new TFringeDisplay(*this);
    RunHost.Fringes->SetShown(CheckBox3->isChecked());
    ShowScreenFace();
}

QString TForm1::FringeCaption() const
{
    if (!Session.FringesShown())
        return {};
    return QString::fromStdString(FringeCaptionOf(Session, LocaleDecimalSeparator()));
}

void TForm1::CheckBox4Click(QObject*) { Panel1->SetLightView(CheckBox4->isChecked()); }

QImage TForm1::SceneAsShown() const { return SceneSnapshot(Session, FringeCaption()); }

}  // namespace keilfeld
