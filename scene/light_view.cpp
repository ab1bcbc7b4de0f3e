/*
 * Recolours a rectangle of the dark picture into the light one, row by row, after clipping it to
 * both buffers, so that an area wholly outside either leaves the target untouched.
 */
#include "scene/light_view.hpp"

namespace keilfeld {

void PaintLightView(const TPixelBuffer& target, const TPixelBuffer& source, TPixelRect area)
{
    area = area.Intersected({0, 0, target.Width, target.Height}).Intersected({0, 0, source.Width, source.Height});
    for (int row = area.Top; row < area.Bottom(); ++row) {
        const std::uint32_t* from = source.Row(row) + area.Left;
        std::uint32_t* to = target.Row(row) + area.Left;
        for (int k = 0; k < area.Width; ++k)
            to[k] = LightPixelOf(from[k]);
    }
}

}  // namespace keilfeld
