/*
 * Paints the fringes in three steps from one intensity profile: the bar column by column, the
 * curve above it, then the caption on its own background. The caption's box is measured here in
 * the desktop's font, while its position comes from the shared layout, which also supplies the
 * curve's rows and the palette.
 */
#include "scene/fringe_drawing.hpp"

#include "scene/colors.hpp"
#include "scene/fringe_layout.hpp"
#include "scene/graphic_elements.hpp"
#include "scene/session_texts.hpp"

#include <QPolygon>

#include <algorithm>
#include <cmath>

namespace keilfeld {

namespace {
constexpr TFontSpec CaptionFont{"MS Sans Serif", 13, false, clWhite};
constexpr QPoint CaptionTopLeft{FringeCaptionLeft, FringeCaptionTop};

// The bar's colour for an intensity: from none to the two beams' brightest.
QColor BarColor(const TFringePalette& palette, float intensity)
{
    // Clamped so that an intensity beyond the two beams' maximum cannot push a channel out of
    // range. Half the maximum between 0 and 255 gives 127.5, rounded to 128; a falling blend works
    // too, as the difference may be negative.
    const float share = std::clamp(intensity / TFringeProfile::TwoBeamMaximum, 0.0f, 1.0f);
    const auto blend = [share](int none, int full) {
        return static_cast<int>(std::lround(none + (full - none) * share));
    };
    return QColor(blend(RedOf(palette.BarNone), RedOf(palette.BarFull)),
                  blend(GreenOf(palette.BarNone), GreenOf(palette.BarFull)),
                  blend(BlueOf(palette.BarNone), BlueOf(palette.BarFull)));
}

int CurveRow(float intensity) { return FringeCurveRow(intensity); }
}  // namespace

QString FringeCaption(const TFringeProfile& profile) { return QString::fromStdString(FringeCaptionOf(profile)); }

QRect FringeCaptionBounds(const TFringeProfile& profile, const QString& caption)
{
    // Only the width and height are used; FringeCaptionBox chooses the position.
    const QRect size = LabelBounds(TLabelSpec{"FringeCaption", CaptionTopLeft, caption, CaptionFont});
    return ToQRect(FringeCaptionBox(profile, size.width(), size.height()));
}

void PaintFringeCurve(QPainter& painter, const TFringeProfile& profile, const QColor& color)
{
    painter.save();
    const auto& intensity = profile.Intensity();
    // Where any beam arrives, one polyline per stretch.
    QPen pen(color);
    // Width 0 is Qt's cosmetic pen, one device pixel wide whatever the painter's scale.
    pen.setWidth(0);
    painter.setPen(pen);
    for (int c = 0; c < TFringeProfile::Columns;) {
        if (intensity[static_cast<std::size_t>(c)] <= 0.0f) {
            ++c;
            continue;
        }
        int end = c;
        while (end + 1 < TFringeProfile::Columns && intensity[static_cast<std::size_t>(end + 1)] > 0.0f)
            ++end;
        // A lone lit column has no neighbour to join, so the line loop would leave it blank.
        if (end == c) {
            painter.drawPoint(c, CurveRow(intensity[static_cast<std::size_t>(c)]));
        } else {
            for (int x = c; x < end; ++x)
                painter.drawLine(x, CurveRow(intensity[static_cast<std::size_t>(x)]), x + 1,
                                 CurveRow(intensity[static_cast<std::size_t>(x + 1)]));
        }
        // With columns 5 to 7 lit, lines run 5 to 6 and 6 to 7, and the search resumes at 8.
        c = end + 1;
    }
    painter.restore();
}

void PaintFringes(QPainter& painter, const TFringeProfile& profile, const QString& caption, bool light)
{
    const TFringePalette palette = FringePalette(light);
    painter.save();
    const auto& intensity = profile.Intensity();
    // The panel column is also the profile index, so the bar must lie within the profile's
    // columns.
    for (int c = FringeScreenBar.left(); c <= FringeScreenBar.right(); ++c)
        painter.fillRect(QRect(c, FringeScreenBar.top(), 1, FringeScreenBar.height()),
                         BarColor(palette, intensity[static_cast<std::size_t>(c)]));

    PaintFringeCurve(painter, profile, ToQColor(palette.Curve));

    const QRect bounds = FringeCaptionBounds(profile, caption);
    // Filled before the text, which it would otherwise cover.
    painter.fillRect(bounds, ToQColor(palette.CaptionBackground));
    painter.setFont(ToQFont(CaptionFont));
    painter.setPen(ToQColor(palette.CaptionText));
    painter.drawText(bounds, Qt::AlignLeft | Qt::AlignVCenter, caption);
    painter.restore();
}

}  // namespace keilfeld
