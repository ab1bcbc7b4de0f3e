#pragma once
// Colour values and their Qt forms.

#include "scene/color_values.hpp"

#include <QColor>
#include <QRgb>

#include <type_traits>

namespace keilfeld {

// The pixel value of a colour in an RGB32 image.
static_assert(std::is_same_v<QRgb, std::uint32_t>);
constexpr QRgb ToRgb32(TColor c) { return Rgb32Of(c); }
inline QColor ToQColor(TColor c) { return QColor(RedOf(c), GreenOf(c), BlueOf(c)); }

}  // namespace keilfeld
