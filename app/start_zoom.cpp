#include "app/start_zoom.hpp"

#include <cmath>
#include <cstdio>

namespace keilfeld {

namespace {
// A percentage as German writes it: a decimal comma, a blank before the sign.
std::string Percent(double factor)
{
    char text[32];
    std::snprintf(text, sizeof text, "%g", std::round(factor * 1000) / 10);
    std::string shown = text;
    if (const std::size_t point = shown.find('.'); point != std::string::npos)
        shown[point] = ',';
    return shown + " %";
}
}  // namespace

TStartZoom StartZoom(double asked, double largestFitting)
{
    // A hair of tolerance: 1.46 computed as 1.4599999 is still 146 %.
    if (asked <= largestFitting + 1e-9)
        return {asked, false};
    return {std::floor(largestFitting * 100 + 1e-9) / 100, true};
}

std::string StartZoomWarning(double asked, const TStartZoom& zoom)
{
    if (!zoom.Limited)
        return {};
    return "keilfeld: --zoom " + Percent(asked) + ": größer als der Bildschirm erlaubt, " + Percent(zoom.Factor) +
           " verwendet";
}

}  // namespace keilfeld
