#include "fringe_display.hpp"

#include "form.hpp"
#include "fringe_drawing.hpp"
#include "run_loop.hpp"
#include "scene_panel.hpp"
#include "wave_fronts.hpp"

#include <QCheckBox>

namespace keilfeld {

TFringeDisplay::TFringeDisplay(TForm1& form) : QObject(&form), form_(form)
{
    // Only the halves that are drawn interfere: a side box changes the fringes at once, also
    // while the run holds.
    for (QCheckBox* side : {form.CheckBox1, form.CheckBox2})
        connect(side, &QCheckBox::toggled, this, [this] {
            if (shown_)
                Refresh();
        });
}

void TFringeDisplay::SetShown(bool shown)
{
    if (shown == shown_)
        return;
    shown_ = shown;
    if (!shown) {
        form_.Panel1->SetOverlay({}, FringeOverlayArea);
        return;
    }
    profile_.Clear();
    form_.Panel1->SetOverlay([this](QPainter& painter) { PaintFringes(painter, profile_); }, FringeOverlayArea);
    Refresh();
}

void TFringeDisplay::Refresh()
{
    // Before the first run there are no wave fronts, and no speed to take a period from (the
    // interval's division would leave a fault for the run to find).
    const TSimulationState& simulation = form_.Simulation;
    if (simulation.SpeedSetting <= 0 || form_.ActiveWaveFronts() <= 0)
        profile_.Clear();
    else
        profile_.Compute(simulation.WaveFronts, form_.ActiveWaveFronts(), form_.CheckBox1->isChecked(),
                         form_.CheckBox2->isChecked(), EmissionInterval(simulation.SpeedSetting));
    form_.Panel1->UpdateOverlay();
}

}  // namespace keilfeld
