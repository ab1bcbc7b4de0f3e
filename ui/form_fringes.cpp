// "Intensität am Schirm": the fringes over the observation screen, on and off.

#include "form.hpp"

#include "fringe_display.hpp"
#include "fringe_drawing.hpp"

#include <QCheckBox>

namespace keilfeld {

void TForm1::CheckBox3Click(QObject*)
{
    if (!Fringes) {
        Fringes = new TFringeDisplay(*this);
        RunHost.Fringes = Fringes;
    }
    Fringes->SetShown(CheckBox3->isChecked());
}

QString TForm1::FringeCaption() const
{
    if (!Fringes || !Fringes->Shown())
        return {};
    return keilfeld::FringeCaption(Fringes->Profile());
}

}  // namespace keilfeld
