/*
 * Both diagrams are built back to front from the same parts: a framed box, a ray fan from
 * RayPaths' geometry, a source with its label, and the deflector on top. The box's axis and the
 * fixed source row anchor everything, so the two differ in box, colours, bend row and deflector.
 * Each drawing function saves the painter, clips it to the inside of its box and restores it at
 * the end, so clip, font, pen and brush do not reach the next drawing.
 */
#include "info_picture/info_picture_diagrams.hpp"

#include "info_picture/info_picture_layout.hpp"
#include "info_picture/info_picture_rays.hpp"

#include <QFontMetricsF>
#include <QRect>
#include <QRectF>

namespace keilfeld::info_picture {

namespace {

constexpr qreal SourceRow = 128.5;
constexpr qreal SourceRadius = 3;
// Offsets from the axis where the rays meet the bend row, in the left-to-right order that
// OverlapRegion depends on. In the electron diagram they must stay between the wire's radius of 8
// and the plates, whose inner edges lie 69.5 from the axis.
constexpr std::array<qreal, 4> RayOffsets{-46, -24, 24, 46};
constexpr qreal RayDeflection = 0.55;

// Pixel-edge geometry of a box: its middle column's centre is the diagram's axis.
QRect Outer(const TPixelBox& box) { return QRect(QPoint(box.Left, box.Top), QPoint(box.Right, box.Bottom)); }
QRect Inner(const TPixelBox& box) { return Outer(box).adjusted(1, 1, -1, -1); }
// The optical box spans columns 319 to 539, so its axis is 429.5, the centre of column 429.
qreal Axis(const TPixelBox& box) { return (box.Left + box.Right + 1) / 2.0; }

void DrawGroundAndFrame(QPainter& painter, const TPixelBox& box, QRgb ground, QRgb frame)
{
    // The whole box is filled with the frame colour first; the ground then covers all but a border
    // one pixel wide.
    painter.fillRect(Outer(box), QColor::fromRgb(frame));
    painter.fillRect(Inner(box), QColor::fromRgb(ground));
}

TRayFan Fan(const TPixelBox& box, qreal bendRow)
{
    // The rays run to the box's lower edge, past the inner area, and rely on the caller's clip to
    // keep them off the frame.
    return {QPointF(Axis(box), SourceRow), bendRow, RayOffsets, RayDeflection, box.Bottom + 1.0};
}

void DrawSource(QPainter& painter, const TPixelBox& box, QRgb color, QRgb labelColor, const QString& label)
{
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor::fromRgb(color));
    // Drawn after the rays, the dot covers the point where they start.
    painter.drawEllipse(QPointF(Axis(box), SourceRow), SourceRadius, SourceRadius);
    painter.setPen(QColor::fromRgb(labelColor));
    painter.drawText(QPointF(Axis(box) + 11, SourceRow + 4), label);
}

// The charge signs, as bars centred on a point: crisper at this size than a glyph.
void DrawMinus(QPainter& painter, QPointF centre, qreal length)
{
    // The bar is 3 high, so a centre on a half row puts its edges on whole pixels at scale 1:
    // centre 233.5 gives rows 232 to 235.
    painter.fillRect(QRectF(centre.x() - length / 2, centre.y() - 1.5, length, 3), QColor::fromRgb(SignColor));
}

void DrawPlus(QPainter& painter, QPointF centre, qreal length)
{
    DrawMinus(painter, centre, length);
    painter.fillRect(QRectF(centre.x() - 1.5, centre.y() - length / 2, 3, length), QColor::fromRgb(SignColor));
}

void DrawOverlap(QPainter& painter, const TRayFan& fan, QRgb color)
{
    // Without a pen the region gets no outline of its own. It has to be painted before the rays,
    // or its opaque fill would cover parts of them.
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor::fromRgb(color));
    painter.drawPolygon(OverlapRegion(fan));
}

}  // namespace

void DrawOpticalDiagram(QPainter& painter)
{
    const TPixelBox& box = OpticalBox;
    const qreal axis = Axis(box);
    painter.save();
    DrawGroundAndFrame(painter, box, OpticalGround, OpticalFrame);
    painter.setClipRect(Inner(box));
    painter.setFont(LabelFont());

    // The bend row, 244.5, lies low in the wedge, where the glass is about 71 wide on each side of
    // the axis. That is enough to hide the bends of the outer rays at 46.
    const TRayFan fan = Fan(box, DeflectorBottom - 6.5);
    DrawOverlap(painter, fan, OpticalOverlap);
    DrawRays(painter, fan, QColor::fromRgb(LightRay), 1.5);
    DrawSource(painter, box, LightRay, OpticalLabel, QStringLiteral("Lichtquelle"));

    // Drawn over the rays: what happens inside the glass is not shown.
    const qreal halfBase = 92;
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor::fromRgb(GlassWedge));
    painter.drawPolygon(QPolygonF{{QPointF(axis, DeflectorTop + 4.0), QPointF(axis + halfBase, DeflectorBottom + 1.0),
                                   QPointF(axis - halfBase, DeflectorBottom + 1.0)}});

    painter.setPen(QColor::fromRgb(OpticalLabel));
    const qreal labelLeft = axis + 58;
    painter.drawText(QPointF(labelLeft, DeflectorBottom + 17), QStringLiteral("Keilfeld"));
    painter.drawText(QPointF(labelLeft, DeflectorBottom + 32), QStringLiteral("(Glas)"));
    painter.restore();
}

void DrawElectronDiagram(QPainter& painter)
{
    const TPixelBox& box = ElectronBox;
    const qreal axis = Axis(box);
    // Rows 215 to 251 inclusive have their middle at 233.5. Rays bend at this height, and the wire
    // and the plates' signs are centred on it.
    const qreal deflectorMiddle = (DeflectorTop + DeflectorBottom + 1) / 2.0;
    painter.save();
    DrawGroundAndFrame(painter, box, ElectronGround, ElectronFrame);
    painter.setClipRect(Inner(box));
    painter.setFont(LabelFont());

    const TRayFan fan = Fan(box, deflectorMiddle);
    DrawOverlap(painter, fan, ElectronOverlap);
    DrawRays(painter, fan, QColor::fromRgb(ElectronRay), 1.0);
    DrawSource(painter, box, ElectronRay, ElectronLabel, QStringLiteral("Elektronenquelle"));

    const int plateWidth = 40;
    const int plateHeight = DeflectorBottom - DeflectorTop + 1;
    // The plates sit against the inside of the frame: columns 551 to 590 on the left and 730 to
    // 769 on the right.
    const QRect leftPlate(box.Left + 1, DeflectorTop, plateWidth, plateHeight);
    const QRect rightPlate(box.Right - plateWidth, DeflectorTop, plateWidth, plateHeight);
    const qreal wireRadius = 8;
    const QPointF wire(axis, deflectorMiddle);
    painter.fillRect(leftPlate, QColor::fromRgb(PlateColor));
    painter.fillRect(rightPlate, QColor::fromRgb(PlateColor));
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor::fromRgb(WireColor));
    painter.drawEllipse(wire, wireRadius, wireRadius);

    painter.setPen(QColor::fromRgb(ElectronLabel));
    const QFontMetricsF labelMetrics(painter.font());
    const QString plates = QStringLiteral("Metallbacken");
    // QRect::right() is the last column inside the plate, so 1 is added to reach its edge; the
    // text's advance ends there.
    painter.drawText(QPointF(rightPlate.right() + 1 - labelMetrics.horizontalAdvance(plates), DeflectorTop - 5),
                     plates);
    const QString wireLabel = QStringLiteral("Draht");
    painter.drawText(QPointF(axis - labelMetrics.horizontalAdvance(wireLabel) / 2, wire.y() - wireRadius - 4),
                     wireLabel);

    // Converting to QRectF keeps the half row of the centre, (571, 233.5), which QRect::center()
    // would round to an integer.
    DrawMinus(painter, QRectF(leftPlate).center(), 10);
    DrawMinus(painter, QRectF(rightPlate).center(), 10);
    // The wire's centre is on a half column and a half row, so the odd length of 11 brings the bar
    // ends onto whole pixels.
    DrawPlus(painter, wire, 11);
    painter.restore();
}

}  // namespace keilfeld::info_picture
