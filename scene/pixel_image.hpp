#pragma once
// A picture that owns its pixels, in the layout its user chooses (the desktop's RGB32, the
// browser's image data): the display copy and its fixed picture are these, so that neither
// front end's image type is needed to draw them.

#include "scene/pixel_buffer.hpp"

#include <algorithm>
#include <cstdint>
#include <vector>

namespace keilfeld {

// A colour (red in the lowest byte) as a pixel of a buffer's layout.
using TPixelFormat = std::uint32_t (*)(std::uint32_t color);

class TPixelImage final : public TPixelSource {
public:
    TPixelImage(int width, int height, TPixelFormat format)
        : pixels_(static_cast<std::size_t>(width) * static_cast<std::size_t>(height)),
          width_(width),
          height_(height),
          format_(format)
    {
    }

    int Width() const { return width_; }
    int Height() const { return height_; }
    TPixelRect Rect() const { return {0, 0, width_, height_}; }
    std::uint32_t* Data() { return pixels_.data(); }
    const std::uint32_t* Data() const { return pixels_.data(); }
    TPixelBuffer Buffer() const { return {const_cast<std::uint32_t*>(pixels_.data()), width_, height_, width_}; }

    TPixelBuffer Pixels() override { return Buffer(); }
    std::uint32_t PixelOf(std::uint32_t color) const override { return format_(color); }

private:
    std::vector<std::uint32_t> pixels_;
    int width_, height_;
    TPixelFormat format_;
};

// Copies the pixels of area (clipped to both) from source to target, which have one size.
inline void CopyPixels(const TPixelBuffer& target, const TPixelBuffer& source, TPixelRect area)
{
    area = area.Intersected({0, 0, target.Width, target.Height}).Intersected({0, 0, source.Width, source.Height});
    for (int row = area.Top; row < area.Bottom(); ++row)
        std::copy_n(source.Row(row) + area.Left, area.Width, target.Row(row) + area.Left);
}

// Fills what of area lies in the buffer with one pixel value.
inline void FillPixels(const TPixelBuffer& target, TPixelRect area, std::uint32_t pixel)
{
    area = area.Intersected({0, 0, target.Width, target.Height});
    for (int row = area.Top; row < area.Bottom(); ++row)
        std::fill_n(target.Row(row) + area.Left, area.Width, pixel);
}

}  // namespace keilfeld
