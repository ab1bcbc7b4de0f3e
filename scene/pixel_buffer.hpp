#pragma once
// Pixels and rectangles without a window library: the paint box's drawing works on these, so
// that the desktop (a QImage over the same memory) and the browser (the canvas's image data)
// share it.

#include <algorithm>
#include <cstddef>
#include <cstdint>

namespace keilfeld {

// A rectangle of pixels; empty when either side is 0 or less.
struct TPixelRect {
    int Left = 0, Top = 0, Width = 0, Height = 0;

    constexpr bool IsEmpty() const { return Width <= 0 || Height <= 0; }
    constexpr int Right() const { return Left + Width; }   // one past the last column
    constexpr int Bottom() const { return Top + Height; }  // one past the last row
    constexpr bool operator==(const TPixelRect&) const = default;

    // The rectangle grown by `by` pixels on every side.
    constexpr TPixelRect Widened(int by) const { return {Left - by, Top - by, Width + 2 * by, Height + 2 * by}; }

    // The smallest rectangle holding both; an empty one adds nothing.
    constexpr TPixelRect United(const TPixelRect& other) const
    {
        if (other.IsEmpty())
            return *this;
        if (IsEmpty())
            return other;
        const int left = std::min(Left, other.Left), top = std::min(Top, other.Top);
        return {left, top, std::max(Right(), other.Right()) - left, std::max(Bottom(), other.Bottom()) - top};
    }
    constexpr TPixelRect Intersected(const TPixelRect& other) const
    {
        const int left = std::max(Left, other.Left), top = std::max(Top, other.Top);
        const int right = std::min(Right(), other.Right()), bottom = std::min(Bottom(), other.Bottom());
        if (right <= left || bottom <= top)
            return {};
        return {left, top, right - left, bottom - top};
    }
};

// 32-bit pixels, row after row, Stride pixels from one row's start to the next.
struct TPixelBuffer {
    std::uint32_t* Pixels = nullptr;
    int Width = 0, Height = 0;
    std::ptrdiff_t Stride = 0;

    std::uint32_t* Row(int row) const { return Pixels + row * Stride; }
};

// Where a canvas finds its pixels, asked afresh at every drawing: an image that shares its
// pixels copies them before it is written to, so a pointer kept from before could be stale.
class TPixelSource {
public:
    virtual ~TPixelSource() = default;
    virtual TPixelBuffer Pixels() = 0;
    // The pixel value of a colour (red in the lowest byte) in this buffer's layout.
    virtual std::uint32_t PixelOf(std::uint32_t color) const = 0;
};

}  // namespace keilfeld
