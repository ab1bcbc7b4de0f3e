// "Intensität am Schirm": the fringes over the observation screen, on and off.

#include "ui/form.hpp"

#include "scene/session_texts.hpp"
#include "ui/fringe_display.hpp"

#include <QCheckBox>

namespace keilfeld {

void TForm1::CheckBox3Click(QObject*)
{
    if (!RunHost.Fringes)
        RunHost.Fringes = new TFringeDisplay(*this);
    RunHost.Fringes->SetShown(CheckBox3->isChecked());
}

QString TForm1::FringeCaption() const
{
    if (!Session.FringesShown())
        return {};
    return QString::fromStdString(FringeCaptionOf(Session.Fringes()));
}

}  // namespace keilfeld
