#pragma once
// How the scene's pixels (the model picture) map to the screen's device pixels at a display
// scale (zoom times the screen's device pixel ratio). Model pixel k covers the device pixels
// from Edge(k) to Edge(k + 1); lines and marks are drawn around the cells' centres with one
// uniform width, so the picture on screen is the model's drawn finer, not enlarged.

#include <QRect>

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
    QRect DeviceRect(QRect model) const
    {
        if (model.isEmpty())
            return {};
        return QRect(QPoint(Edge(model.left()), Edge(model.top())),
                     QPoint(Edge(model.right() + 1) - 1, Edge(model.bottom() + 1) - 1));
    }
    // The model pixels whose cells a device rectangle touches.
    QRect ModelRect(QRect device) const
    {
        if (device.isEmpty())
            return {};
        const auto cell = [this](int d) { return static_cast<int>(std::floor((d + 0.5) / Scale)); };
        return QRect(QPoint(cell(device.left()), cell(device.top())), QPoint(cell(device.right()), cell(device.bottom())));
    }
    bool IsIdentity() const { return Scale == 1.0; }
};

}  // namespace keilfeld
