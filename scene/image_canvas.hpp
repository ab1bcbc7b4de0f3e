#pragma once
// The paint box's canvas over a QImage (RGB32) of the desktop: the image keeps its pixels,
// the canvas writes into them where they are.

#include "scene/canvas.hpp"
#include "scene/colors.hpp"
#include "scene/device_grid.hpp"

#include <QImage>
#include <QRect>
#include <QRegion>

#include <span>

namespace keilfeld {

constexpr QRect ToQRect(const TPixelRect& r) { return r.IsEmpty() ? QRect() : QRect(r.Left, r.Top, r.Width, r.Height); }
inline TPixelRect ToPixelRect(const QRect& r)
{
    return r.isEmpty() ? TPixelRect{} : TPixelRect{r.x(), r.y(), r.width(), r.height()};
}

// The grid's rectangles for the desktop's rectangle type.
inline QRect DeviceRect(const TDeviceGrid& grid, const QRect& model)
{
    return ToQRect(grid.DeviceRect(ToPixelRect(model)));
}
inline QRect ModelRect(const TDeviceGrid& grid, const QRect& device)
{
    return ToQRect(grid.ModelRect(ToPixelRect(device)));
}

// Bands of changed rows as the region a repaint takes: one rectangle each, apart and top to
// bottom, the form a region keeps, so no rectangle is merged or split on the way.
inline QRegion ToQRegion(std::span<const TPixelRect> bands)
{
    QRegion region;
    for (const TPixelRect& band : bands)
        region += ToQRect(band);
    return region;
}

// An RGB32 image's pixels. bits() is asked for at every drawing: it copies pixels that the
// image still shares with a copy of it, as a drawing on a QImage always has.
class TImagePixels : public TPixelSource {
public:
    explicit TImagePixels(QImage& image) : image_(image) {}
    TPixelBuffer Pixels() override
    {
        if (image_.isNull())
            return {};
        return {reinterpret_cast<std::uint32_t*>(image_.bits()), image_.width(), image_.height(),
                static_cast<std::ptrdiff_t>(image_.bytesPerLine() / 4)};
    }
    std::uint32_t PixelOf(std::uint32_t color) const override { return ToRgb32(color); }

private:
    QImage& image_;
};

class TImageCanvas final : private TImagePixels, public TCanvas {
public:
    // Draws into image, touching only the pixels inside clip (image coordinates).
    TImageCanvas(QImage& image, QRect clip)
        : TImagePixels(image),
          TCanvas(static_cast<TImagePixels&>(*this), ToPixelRect(clip))
    {
    }
};

}  // namespace keilfeld
