#pragma once
// How the scene's pixels (the model picture) map to the screen's device pixels at a display
// scale (zoom times the screen's device pixel ratio). Model pixel k covers the device pixels
// from Edge(k) to Edge(k + 1); lines and marks are drawn around the cells' centres with one
// uniform width, so the picture on screen is the model's drawn finer, not enlarged.

#include "scene/pixel_buffer.hpp"

#include <algorithm>
#include <cmath>

namespace keilfeld {

struct TDeviceGrid {
    double Scale = 1.0;

    // The first device pixel of model pixel k (the last one's end for k = count): a device
    // pixel belongs to the model pixel its centre lies in.
    int Edge(int k) const { return static_cast<int>(std::ceil(k * Scale - 0.5)); }
    // The centre of model pixel k, in device coordinates.
    double Center(int k) const { return (k + 0.5) * Scale; }
    // From this scale up a line one device pixel wide is too faint to see across a classroom.
    static constexpr double BoldScale = 1.4;

    // The width of the fixed elements' outlines and bevels, in device pixels.
    int LineWidth() const { return std::max(1, static_cast<int>(std::lround(Scale))); }
    // The width of every drawn line (wave fronts, traces) and the side of every mark, in
    // device pixels: the outlines' width, but never a single pixel from BoldScale up. The
    // small tolerance keeps a scale computed as 1.4 (0.7 times 2) on the bold side.
    int DrawingWidth() const { return Scale >= BoldScale - 1e-9 ? std::max(2, LineWidth()) : LineWidth(); }
    // The first of width device pixels centred on a coordinate.
    static int StampStart(double center, int width) { return static_cast<int>(std::floor(center - width * 0.5 + 0.5)); }
    // The device pixels that cover a rectangle of model pixels.
    TPixelRect DeviceRect(const TPixelRect& model) const
    {
        if (model.IsEmpty())
            return {};
        const int left = Edge(model.Left), top = Edge(model.Top);
        return {left, top, Edge(model.Right()) - left, Edge(model.Bottom()) - top};
    }
    // The model pixels whose cells a device rectangle touches.
    TPixelRect ModelRect(const TPixelRect& device) const
    {
        if (device.IsEmpty())
            return {};
        const auto cell = [this](int d) { return static_cast<int>(std::floor((d + 0.5) / Scale)); };
        const int left = cell(device.Left), top = cell(device.Top);
        return {left, top, cell(device.Right() - 1) + 1 - left, cell(device.Bottom() - 1) + 1 - top};
    }
    bool IsIdentity() const { return Scale == 1.0; }
};

}  // namespace keilfeld
