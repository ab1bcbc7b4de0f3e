#pragma once
// The ray sketch both diagrams share: four rays fan down from a point source, are bent
// towards the middle at the deflector's row, and the two bundles cross below it.

#include <QColor>
#include <QPainter>
#include <QPointF>
#include <QPolygonF>

#include <array>

namespace keilfeld::info_picture {

struct TRayFan {
    QPointF Source;
    qreal BendRow;  // where the deflector bends every ray
    // Where the rays reach BendRow, as offsets from the axis through the source:
    // left outer, left inner, right inner, right outer.
    std::array<qreal, 4> Offsets;
    qreal Deflection;  // change of slope (columns per row) towards the middle
    qreal EndRow;      // where the rays are followed to
};

// Each ray as source, bend point and end point, in the order of TRayFan::Offsets.
std::array<QPolygonF, 4> RayPaths(const TRayFan& fan);

// Where the left bundle (between the two left rays) and the right bundle overlap.
QPolygonF OverlapRegion(const TRayFan& fan);

// Draws the rays, each with an arrowhead part-way between source and bend.
void DrawRays(QPainter& painter, const TRayFan& fan, const QColor& color, qreal width);

}  // namespace keilfeld::info_picture
