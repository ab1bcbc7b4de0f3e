#pragma once
// A control's font at a zoom: the stored font scaled, one pixel smaller at a time where the
// caption would not otherwise fit the room its style gives it. Font sizes round up, unhinted
// text runs wider than the hinted face of 100 %, and the check boxes' indicators grow with
// the font: without this "rechte Seite" loses its last letter at 150 %.

#include "scene/graphic_elements.hpp"

class QAbstractButton;
class QWidget;

namespace keilfeld {

void SetZoomedFont(QWidget* control, const TFontSpec& font, double zoom);

// Whether the button's caption, in its font now, lies wholly within the room its style
// draws the caption in.
bool CaptionFits(const QAbstractButton& button);

}  // namespace keilfeld
