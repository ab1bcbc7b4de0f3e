#include "scene/fringe_drawing.hpp"

#include "scene/colors.hpp"
#include "scene/graphic_elements.hpp"
#include "scene/session_texts.hpp"

#include <QPolygon>

#include <algorithm>
#include <cmath>

namespace keilfeld {

namespace {
constexpr TColor CurveColor = RGBColor(255, 215, 0);
constexpr TFontSpec CaptionFont{"MS Sans Serif", 13, false, clWhite};
constexpr QPoint CaptionTopLeft{FringeCaptionLeft, FringeCaptionTop};

int Grey(float intensity)
{
    return static_cast<int>(std::lround(255.0f * std::clamp(intensity / TFringeProfile::TwoBeamMaximum, 0.0f, 1.0f)));
}

int CurveRow(float intensity)
{
    return FringeCurveBaseRow -
           static_cast<int>(std::lround(FringeCurveHeight * intensity / TFringeProfile::TwoBeamMaximum));
}
}  // namespace

QString FringeCaption(const TFringeProfile& profile) { return QString::fromStdString(FringeCaptionOf(profile)); }

void PaintFringes(QPainter& painter, const TFringeProfile& profile)
{
    painter.save();
    const auto& intensity = profile.Intensity();
    for (int c = FringeScreenBar.left(); c <= FringeScreenBar.right(); ++c) {
        const int grey = Grey(intensity[static_cast<std::size_t>(c)]);
        painter.fillRect(QRect(c, FringeScreenBar.top(), 1, FringeScreenBar.height()), QColor(grey, grey, grey));
    }

    // The curve where any beam arrives, one polyline per stretch.
    QPen pen(ToQColor(CurveColor));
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
        if (end == c) {
            painter.drawPoint(c, CurveRow(intensity[static_cast<std::size_t>(c)]));
        } else {
            for (int x = c; x < end; ++x)
                painter.drawLine(x, CurveRow(intensity[static_cast<std::size_t>(x)]), x + 1,
                                 CurveRow(intensity[static_cast<std::size_t>(x + 1)]));
        }
        c = end + 1;
    }

    const QString caption = FringeCaption(profile);
    const TLabelSpec label{"FringeCaption", CaptionTopLeft, caption, CaptionFont};
    const QRect bounds = LabelBounds(label);
    painter.fillRect(bounds, Qt::black);
    painter.setFont(ToQFont(CaptionFont));
    painter.setPen(ToQColor(clWhite));
    painter.drawText(bounds, Qt::AlignLeft | Qt::AlignVCenter, caption);
    painter.restore();
}

}  // namespace keilfeld
