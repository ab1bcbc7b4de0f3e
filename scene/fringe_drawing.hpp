#pragma once
// The fringes as the scene shows them, painted over the scene's picture and never into it:
// brightness along the observation screen's white bar (black where no wave arrives, white at
// the two beams' brightest), a small curve of the intensity just above the screen, and the
// number of maxima and their mean spacing beside it. Coordinates are the scene panel's.

#include "scene/image_canvas.hpp"
#include "scene/scene_geometry.hpp"
#include "simulation/fringes.hpp"

#include <QPainter>
#include <QRect>
#include <QString>

namespace keilfeld {

// The inside of the screen bar (its outline stays) and the strip above it holding the curve
// and the caption: together all that the fringes paint.
inline constexpr QRect FringeScreenBar = ToQRect(FringeBarRect);
inline constexpr QRect FringeCurveArea = ToQRect(FringeCurveRect);
inline constexpr QRect FringeOverlayArea = ToQRect(FringeOverlayRect);

// The caption of texts/fringe_caption.hpp for the profile: "7 Maxima, Abstand 23 px", "1 Maximum",
// "Keine Interferenzstreifen", or "Noch keine Welle am Schirm" before any drawn half reaches it.
QString FringeCaption(const TFringeProfile& profile);

// Paints the fringes with painter, whose coordinates are the scene panel's layout pixels, in
// the dark or the light view's colours, the caption where FringeCaptionBox puts it.
void PaintFringes(QPainter& painter, const TFringeProfile& profile, const QString& caption, bool light = false);

// The curve alone, in color.
void PaintFringeCurve(QPainter& painter, const TFringeProfile& profile, const QColor& color);

// The caption's box as the desktop paints it: its size in the caption's font.
QRect FringeCaptionBounds(const TFringeProfile& profile, const QString& caption);

}  // namespace keilfeld
