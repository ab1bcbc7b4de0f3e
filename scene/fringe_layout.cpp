#include "scene/fringe_layout.hpp"

#include "scene/light_view.hpp"
#include "scene/scene_geometry.hpp"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace keilfeld {

namespace {
constexpr TFringePalette DarkPalette{clBlack, clWhite, RGBColor(255, 215, 0), clWhite, clBlack};
constexpr TFringePalette LightPalette{LightColorOf(clBlack), LightColorOf(clWhite), RGBColor(200, 90, 0),
                                      LightColorOf(clWhite), LightColorOf(clBlack)};

// The rows the caption may take.
constexpr int FirstRow = FringeCaptionRegion.Top;
constexpr int EndRow = FringeCaptionRegion.Bottom();
}  // namespace

TFringePalette FringePalette(bool light) { return light ? LightPalette : DarkPalette; }

int FringeCurveRow(float intensity)
{
    return FringeCurveBaseRow -
           static_cast<int>(std::lround(FringeCurveHeight * intensity / TFringeProfile::TwoBeamMaximum));
}

std::array<TCurveRows, TFringeProfile::Columns> FringeCurveRows(const TFringeProfile& profile)
{
    std::array<TCurveRows, TFringeProfile::Columns> rows{};
    const auto& intensity = profile.Intensity();
    const auto lit = [&](int c) { return c >= 0 && c < TFringeProfile::Columns && intensity[std::size_t(c)] > 0.0f; };
    for (int c = 0; c < TFringeProfile::Columns; ++c) {
        if (!lit(c))
            continue;
        const int row = FringeCurveRow(intensity[std::size_t(c)]);
        TCurveRows& span = rows[std::size_t(c)];
        span = {row, row};
        // A line to a neighbour passes through the rows between the two points, half of them
        // in each column; all of them count, to be safe for any front end's line.
        for (const int next : {c - 1, c + 1})
            if (lit(next)) {
                const int other = FringeCurveRow(intensity[std::size_t(next)]);
                span.First = std::min(span.First, other);
                span.Last = std::max(span.Last, other);
            }
    }
    return rows;
}

TPixelRect FringeCaptionBox(const TFringeProfile& profile, int width, int height)
{
    const auto rows = FringeCurveRows(profile);
    const auto clear = [&](TPixelRect box) {
        const TPixelRect room = box.Widened(FringeCaptionGap);
        if (!room.Intersected(ScreenLabelRect).IsEmpty())
            return false;
        for (int c = std::max(room.Left, 0); c < std::min(room.Right(), TFringeProfile::Columns); ++c) {
            const TCurveRows& span = rows[std::size_t(c)];
            if (span.First <= span.Last && span.First < room.Bottom() && span.Last >= room.Top)
                return false;
        }
        return true;
    };
    // The rows nearest to the usual one first (above before below); in each, the columns
    // from the usual one on.
    const int lastTop = EndRow - height;
    for (int offset = 0; offset <= EndRow - FirstRow; ++offset)
        for (const int top : {FringeCaptionTop - offset, FringeCaptionTop + offset}) {
            if (top < FirstRow || top > lastTop)
                continue;
            for (int left = FringeCaptionLeft; left + width <= SceneWidth - FringeCaptionLeft; ++left)
                if (const TPixelRect box{left, top, width, height}; clear(box))
                    return box;
        }
    // Wider than any place left: where it usually stands.
    return {FringeCaptionLeft, FringeCaptionTop, width, height};
}

}  // namespace keilfeld
