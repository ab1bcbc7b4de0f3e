// "Intensität am Schirm": the fringes over the observation screen, on and off.

#include "form.hpp"

#include "fringe_display.hpp"
#include "fringe_drawing.hpp"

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
    const TFringeDisplay* fringes = RunHost.Fringes;
    if (!fringes || !fringes->Shown())
        return {};
    return keilfeld::FringeCaption(fringes->Profile());
}

}  // namespace keilfeld
