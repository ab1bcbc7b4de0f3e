#pragma once
// The light view: the scene with a white ground and dark lines, for a projector in a lit room
// and for paper. Made from the dark picture pixel by pixel, so the exact picture stays as it
// is and the light one can never differ from it but in colour.

#include "scene/color_values.hpp"
#include "scene/pixel_buffer.hpp"

#include <cstdint>

namespace keilfeld {

// A colour with its lightness turned over and its hue kept: black becomes white, white black,
// a grey its mirror, the wire stays red and the plates blue. Every channel first moves by the
// same amount, 255 - max - min; then the colour's distance from white grows by a factor that
// depends only on its direction from white, most for the half-saturated plates (so that they
// and their white signs stand out on white paper), not at all for greys and full colours. A
// colour smoothed into the black ground (an edge at the screen's resolution) so becomes the same
// blend of the light colour with white.
constexpr std::uint32_t LightPixelOf(std::uint32_t pixel)
{
    // The three colour bytes are the lowest three in both layouts (RGB32 and image data), and
    // the rule treats them alike, so it needs no layout.
    int channel[3] = {static_cast<int>(pixel & 0xFF), static_cast<int>((pixel >> 8) & 0xFF),
                      static_cast<int>((pixel >> 16) & 0xFF)};
    const int high = channel[0] > channel[1] ? (channel[0] > channel[2] ? channel[0] : channel[2])
                                             : (channel[1] > channel[2] ? channel[1] : channel[2]);
    const int low = channel[0] < channel[1] ? (channel[0] < channel[2] ? channel[0] : channel[2])
                                            : (channel[1] < channel[2] ? channel[1] : channel[2]);
    const int shift = 255 - high - low;
    // After the shift the lowest channel is 255 - high: the distance from white is high.
    const float saturation = high > 0 ? static_cast<float>(high - low) / static_cast<float>(high) : 0.0f;
    const float deepen = 1.0f + 2.4f * saturation * (1.0f - saturation);
    std::uint32_t out = pixel & 0xFF000000u;
    for (int k = 0; k < 3; ++k) {
        const float value = 255.0f - deepen * static_cast<float>(255 - (channel[k] + shift));
        const int rounded = static_cast<int>(value + 0.5f);
        out |= static_cast<std::uint32_t>(rounded < 0 ? 0 : rounded) << (8 * k);
    }
    return out;
}
constexpr TColor LightColorOf(TColor color) { return LightPixelOf(color) & 0xFFFFFFu; }

// The pixels of area (clipped to both) from the dark picture source to the light one target,
// which have one size.
void PaintLightView(const TPixelBuffer& target, const TPixelBuffer& source, TPixelRect area);

}  // namespace keilfeld
