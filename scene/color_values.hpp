#pragma once
// Colour values as the window's layout states them: a number whose lowest byte is red,
// the next green, the next blue.

#include <cstdint>

namespace keilfeld {

using TColor = std::uint32_t;

inline constexpr TColor clBlack = 0x000000;
inline constexpr TColor clWhite = 0xFFFFFF;
inline constexpr TColor clRed = 0x0000FF;
inline constexpr TColor clSilver = 0xC0C0C0;
inline constexpr TColor clWindowText = 0x000000;  // system colours as a classic desktop sets them

constexpr TColor RGBColor(int red, int green, int blue)
{
    return static_cast<TColor>(red) | (static_cast<TColor>(green) << 8) | (static_cast<TColor>(blue) << 16);
}

constexpr int RedOf(TColor c) { return static_cast<int>(c & 0xFF); }
constexpr int GreenOf(TColor c) { return static_cast<int>((c >> 8) & 0xFF); }
constexpr int BlueOf(TColor c) { return static_cast<int>((c >> 16) & 0xFF); }

// An opaque pixel as a 32-bit word 0xAARRGGBB (Qt's RGB32).
constexpr std::uint32_t Rgb32Of(TColor c)
{
    return 0xFF000000u | (static_cast<std::uint32_t>(RedOf(c)) << 16) | (static_cast<std::uint32_t>(GreenOf(c)) << 8) |
           static_cast<std::uint32_t>(BlueOf(c));
}

// An opaque pixel as the bytes red, green, blue, alpha in memory, read as a little-endian
// word (a browser canvas's image data).
constexpr std::uint32_t Rgba8Of(TColor c) { return 0xFF000000u | (c & 0xFFFFFFu); }

}  // namespace keilfeld
