#include "device_canvas.hpp"

#include "line_walk.hpp"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace keilfeld {

TDeviceCanvas::TDeviceCanvas(QImage& image, QRect modelClip, TDeviceGrid grid)
    : image_(image),
      modelClip_(modelClip),
      grid_(grid),
      deviceClip_(grid.DeviceRect(modelClip) & image.rect()),
      width_(grid.DrawingWidth()),
      marks_(static_cast<std::size_t>(modelClip.width()) * modelClip.height(), 0),
      dirty_(image.height())
{
}

QRect TDeviceCanvas::Fill(int column, int row, int width, int height, QRgb rgb)
{
    const QRect area = QRect(column, row, width, height) & deviceClip_;
    if (area.isEmpty())
        return area;
    for (int y = area.top(); y <= area.bottom(); ++y) {
        QRgb* line = reinterpret_cast<QRgb*>(image_.scanLine(y));
        std::fill(line + area.left(), line + area.right() + 1, rgb);
    }
    return area;
}

void TDeviceCanvas::Stamp(int x, int y, TColor color)
{
    const int column = TDeviceGrid::StampStart(grid_.Center(modelClip_.left() + x), width_);
    const int row = TDeviceGrid::StampStart(grid_.Center(modelClip_.top() + y), width_);
    dirty_.Add(ToPixelRect(Fill(column, row, width_, width_, ToRgb32(color))));
}

// The device line runs between the centres of its end pixels' cells, width_ pixels across
// its minor axis, and covers the cells along its major axis from the start cell to the end
// cell, leaving out the end cell as the canvas leaves out the end pixel. Its geometry is
// computed from the end with the smaller major coordinate, so both directions light the
// same pixels outside the two end cells.
void TDeviceCanvas::Line(int fromX, int fromY, int toX, int toY, TColor color)
{
    if (color == clBlack && markCount_ > 0)
        WipeMarksAlong(fromX, fromY, toX, toY);
    const long long dx = static_cast<long long>(toX) - fromX, dy = static_cast<long long>(toY) - fromY;
    if (dx == 0 && dy == 0)
        return;
    const bool xMajor = std::llabs(dx) >= std::llabs(dy);
    const int originMajor = xMajor ? modelClip_.left() : modelClip_.top();
    const int originMinor = xMajor ? modelClip_.top() : modelClip_.left();
    int fromMajor = (xMajor ? fromX : fromY) + originMajor, fromMinor = (xMajor ? fromY : fromX) + originMinor;
    int toMajor = (xMajor ? toX : toY) + originMajor, toMinor = (xMajor ? toY : toX) + originMinor;
    const bool endIsHigh = toMajor > fromMajor;
    if (!endIsHigh) {
        std::swap(fromMajor, toMajor);
        std::swap(fromMinor, toMinor);
    }
    // Now from is the low end, to the high end.
    const double lowCenter = grid_.Center(fromMajor), highCenter = grid_.Center(toMajor);
    const double lowMinor = grid_.Center(fromMinor), highMinor = grid_.Center(toMinor);
    const double slope = (highMinor - lowMinor) / (highCenter - lowCenter);
    const int first = endIsHigh ? grid_.Edge(fromMajor) : grid_.Edge(fromMajor + 1);
    const int last = endIsHigh ? grid_.Edge(toMajor) : grid_.Edge(toMajor + 1);  // exclusive

    // Only the part within the clip can light pixels; a line may reach far beyond it.
    const int clipFirst = xMajor ? deviceClip_.left() : deviceClip_.top();
    const int clipLast = (xMajor ? deviceClip_.right() : deviceClip_.bottom()) + 1;
    const QRgb rgb = ToRgb32(color);
    QRect lit;
    for (int m = std::max(first, clipFirst), end = std::min(last, clipLast); m < end; ++m) {
        const double along = std::clamp(m + 0.5, lowCenter, highCenter);
        const int minor = TDeviceGrid::StampStart(lowMinor + slope * (along - lowCenter), width_);
        lit |= xMajor ? Fill(m, minor, 1, width_, rgb) : Fill(minor, m, width_, 1, rgb);
    }
    dirty_.Add(ToPixelRect(lit));
}

void TDeviceCanvas::Pixel(int x, int y, TColor color)
{
    std::uint8_t& mark = marks_[static_cast<std::size_t>(y) * modelClip_.width() + x];
    if (color == clBlack && mark) {
        mark = 0;
        --markCount_;
    }
    Stamp(x, y, color);
}

void TDeviceCanvas::WipeMarksAlong(int fromX, int fromY, int toX, int toY)
{
    WalkLine(fromX, fromY, toX, toY, modelClip_.width(), modelClip_.height(), [this](int x, int y) {
        std::uint8_t& mark = marks_[static_cast<std::size_t>(y) * modelClip_.width() + x];
        if (mark) {
            mark = 0;
            --markCount_;
            Stamp(x, y, clBlack);
        }
    });
}

void TDeviceCanvas::MarkDrawings(const QImage& model, const QImage& fixed, QRect modelArea)
{
    const QRect area = modelArea.translated(-modelClip_.topLeft()) & QRect(QPoint(0, 0), modelClip_.size());
    for (int y = area.top(); y <= area.bottom(); ++y) {
        const QRgb* drawn = reinterpret_cast<const QRgb*>(model.constScanLine(modelClip_.top() + y)) + modelClip_.left();
        const QRgb* bare = reinterpret_cast<const QRgb*>(fixed.constScanLine(modelClip_.top() + y)) + modelClip_.left();
        for (int x = area.left(); x <= area.right(); ++x) {
            if (drawn[x] == bare[x])
                continue;
            std::uint8_t& mark = marks_[static_cast<std::size_t>(y) * modelClip_.width() + x];
            if (!mark) {
                mark = 1;
                ++markCount_;
            }
            const QRgb rgb = drawn[x];
            Stamp(x, y, RGBColor(qRed(rgb), qGreen(rgb), qBlue(rgb)));
        }
    }
}

void TDeviceCanvas::ForgetMarks(QRect modelArea)
{
    const QRect area = modelArea.translated(-modelClip_.topLeft()) & QRect(QPoint(0, 0), modelClip_.size());
    if (markCount_ == 0 || area.isEmpty())
        return;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x) {
            std::uint8_t& mark = marks_[static_cast<std::size_t>(y) * modelClip_.width() + x];
            markCount_ -= mark;
            mark = 0;
        }
}

}  // namespace keilfeld
