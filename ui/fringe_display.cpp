/*
 * Switches the fringe overlay on the scene panel on and off. Both the shown flag and the profile
 * live in the session, so this object keeps no copy that could go stale.
 */
#include "ui/fringe_display.hpp"

#include "scene/fringe_drawing.hpp"
#include "ui/form.hpp"
#include "ui/scene_panel.hpp"

namespace keilfeld {

TFringeDisplay::TFringeDisplay(TForm1& form) : QObject(&form), form_(form) {}

bool TFringeDisplay::Shown() const { return form_.Session.FringesShown(); }

const TFringeProfile& TFringeDisplay::Profile() const { return form_.Session.Fringes(); }

void TFringeDisplay::SetShown(bool shown)
{
    if (shown == Shown())
        return;
    if (!shown) {
        form_.Session.SetFringesShown(false);
        form_.Panel1->SetOverlay({}, FringeOverlayArea);
        return;
    }
    // Profile, caption and light view are read at each paint, so Show needs only UpdateOverlay,
    // not a new painter.
    form_.Panel1->SetOverlay(
        [this](QPainter& painter) {
            PaintFringes(painter, Profile(), form_.FringeCaption(), form_.Session.Picture().LightView());
        },
        FringeOverlayArea);
    form_.Session.SetFringesShown(true);
}

void TFringeDisplay::Show()
{
    if (Shown())
        form_.Panel1->UpdateOverlay();
}

}  // namespace keilfeld
