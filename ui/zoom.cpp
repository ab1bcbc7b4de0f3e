/*
 * Works out zoom factors and maps layout rectangles to the window, keeping no state of its own.
 * ZoomFor turns a setting into a factor, ScaledRect applies it, and LayoutOrigin uses the scaled
 * size to centre the layout in fit mode. The remaining functions step the factor and keep a
 * rectangle inside an area.
 */
#include "ui/zoom.hpp"

#include <algorithm>
#include <cmath>

namespace keilfeld {

namespace {
// Steps are counted in quarters; a hair of tolerance keeps 1.5 from reading as just below it.
constexpr double Tolerance = 1e-9;

int Edge(int coordinate, double factor) { return static_cast<int>(std::floor(coordinate * factor + Tolerance)); }
}  // namespace

double ZoomedIn(double factor)
{
    // 1.5 is step 6 and gives 1.75; so does 1.6, at 6.4 steps, since floor drops the fraction
    // first.
    const double next = (std::floor(factor / ZoomStep + Tolerance) + 1) * ZoomStep;
    return std::clamp(next, MinZoom, MaxZoom);
}

double ZoomedOut(double factor)
{
    const double previous = (std::ceil(factor / ZoomStep - Tolerance) - 1) * ZoomStep;
    return std::clamp(previous, MinZoom, MaxZoom);
}

double FitZoom(QSize area, QSize layout)
{
    if (area.width() <= 0 || area.height() <= 0)
        return 1.0;
    return std::min(double(area.width()) / layout.width(), double(area.height()) / layout.height());
}

double ZoomFor(QSize area, const TZoomSetting& setting, QSize layout)
{
    if (setting.Fit)
        return FitZoom(area, layout);
    return setting.AtMostFit ? std::min(setting.Factor, FitZoom(area, layout)) : setting.Factor;
}

QRect ScaledRect(QRect layout, double factor)
{
    if (factor == 1.0)
        return layout;
    const QPoint topLeft(Edge(layout.left(), factor), Edge(layout.top(), factor));
    // At 1.5, a span from 0 to 3 ends at 4 and its neighbour from 3 to 6 starts there, becoming 4
    // and 5 wide.
    const QPoint end(Edge(layout.left() + layout.width(), factor), Edge(layout.top() + layout.height(), factor));
    return QRect(topLeft, QSize(std::max(1, end.x() - topLeft.x()), std::max(1, end.y() - topLeft.y())));
}

QSize ScaledSize(QSize layout, double factor) { return ScaledRect(QRect(QPoint(0, 0), layout), factor).size(); }

QPoint LayoutOrigin(QSize area, const TZoomSetting& setting, double factor, QSize layout)
{
    if (!setting.Fit)
        return QPoint(0, 0);
    const QSize used = ScaledSize(layout, factor);
    return QPoint(std::max(0, (area.width() - used.width()) / 2), std::max(0, (area.height() - used.height()) / 2));
}

QRect KeptWithin(QRect bounds, QRect available)
{
    // Shrinking comes first: with bounds larger than available, the clamps' upper limits would
    // fall below their lower ones, which std::clamp does not allow.
    bounds.setSize(bounds.size().boundedTo(available.size()));
    bounds.moveLeft(std::clamp(bounds.left(), available.left(), available.left() + available.width() - bounds.width()));
    bounds.moveTop(std::clamp(bounds.top(), available.top(), available.top() + available.height() - bounds.height()));
    return bounds;
}

}  // namespace keilfeld
