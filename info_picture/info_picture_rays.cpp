/*
 * Turns a fan's few numbers into ray polylines, and everything else follows from these:
 * OverlapRegion intersects the areas between neighbouring rays, and DrawRays strokes the same
 * paths and adds arrowheads. The shaded region therefore meets the drawn rays exactly.
 */
#include "info_picture/info_picture_rays.hpp"

#include <QLineF>
#include <QPainterPath>

namespace keilfeld::info_picture {

namespace {

constexpr qreal ArrowPosition = 0.55;  // of the way from source to bend
constexpr qreal ArrowLength = 9;
constexpr qreal ArrowHalfWidth = 3.5;

QPolygonF Bundle(const QPolygonF& first, const QPolygonF& second)
{
    // The corners go round the outline, down one ray and back up the other; listing both rays
    // downwards would make the sides cross.
    return QPolygonF{{first[1], first[2], second[2], second[1]}};
}

}  // namespace

std::array<QPolygonF, 4> RayPaths(const TRayFan& fan)
{
    std::array<QPolygonF, 4> paths;
    const qreal drop = fan.BendRow - fan.Source.y();
    for (std::size_t i = 0; i < paths.size(); ++i) {
        const qreal offset = fan.Offsets[i];
        const qreal towardsMiddle = offset < 0 ? fan.Deflection : -fan.Deflection;
        // Columns per row: the undeflected slope plus the bend. With a drop of 116 and offset -46,
        // -0.397 + 0.55 = 0.153, so the ray turns back towards the axis. BendRow must differ from
        // the source's row, as drop is a divisor.
        const qreal slope = offset / drop + towardsMiddle;
        const QPointF bend(fan.Source.x() + offset, fan.BendRow);
        const QPointF end(bend.x() + slope * (fan.EndRow - fan.BendRow), fan.EndRow);
        paths[i] = QPolygonF{{fan.Source, bend, end}};
    }
    return paths;
}

QPolygonF OverlapRegion(const TRayFan& fan)
{
    const std::array<QPolygonF, 4> rays = RayPaths(fan);
    QPainterPath left;
    left.addPolygon(Bundle(rays[0], rays[1]));
    left.closeSubpath();
    QPainterPath right;
    right.addPolygon(Bundle(rays[2], rays[3]));
    right.closeSubpath();
    return left.intersected(right).toFillPolygon();
}

void DrawRays(QPainter& painter, const TRayFan& fan, const QColor& color, qreal width)
{
    painter.save();
    painter.setPen(QPen(color, width, Qt::SolidLine, Qt::FlatCap, Qt::MiterJoin));
    painter.setBrush(color);
    for (const QPolygonF& ray : RayPaths(fan)) {
        painter.drawPolyline(ray);

        const QLineF firstLeg(ray[0], ray[1]);
        const QPointF tip = firstLeg.pointAt(ArrowPosition);
        // The unit vector starts at the same point as the leg, so subtracting that point leaves
        // the bare direction.
        const QPointF along = firstLeg.unitVector().p2() - firstLeg.p1();
        const QPointF across(-along.y(), along.x());
        const QPointF base = tip - along * ArrowLength;
        // The head is filled without a pen, which would enlarge it; the pen is set again
        // afterwards for the next ray.
        painter.setPen(Qt::NoPen);
        painter.drawPolygon(QPolygonF{{tip, base + across * ArrowHalfWidth, base - across * ArrowHalfWidth}});
        painter.setPen(QPen(color, width, Qt::SolidLine, Qt::FlatCap, Qt::MiterJoin));
    }
    painter.restore();
}

}  // namespace keilfeld::info_picture
