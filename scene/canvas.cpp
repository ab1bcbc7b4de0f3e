#include "canvas.hpp"

#include "line_walk.hpp"

#include <algorithm>
#include <cstdint>
#include <cstdlib>

namespace keilfeld {

TCanvas::TCanvas(QImage& image, QRect clip) : image_(image), clip_(clip & image.rect()), dirty_(image.height()) {}

void TCanvas::MoveTo(int x, int y)
{
    currentX_ = x;
    currentY_ = y;
}

void TCanvas::SetPixel(int x, int y, TColor color)
{
    if (x < 0 || y < 0 || x >= clip_.width() || y >= clip_.height())
        return;
    const int column = clip_.left() + x;
    const int row = clip_.top() + y;
    reinterpret_cast<QRgb*>(image_.scanLine(row))[column] = ToRgb32(color);
    dirty_.Add(QRect(column, row, 1, 1));
    if (Mirror)
        Mirror->Pixel(x, y, color);
}

void TCanvas::LineTo(int x, int y)
{
    const int startX = currentX_, startY = currentY_;
    currentX_ = x;
    currentY_ = y;

    uchar* const bits = image_.bits();
    const qsizetype bytesPerLine = image_.bytesPerLine();
    const QRgb rgb = ToRgb32(Pen.Color);
    const int left = clip_.left(), top = clip_.top();
    int minColumn = INT32_MAX, maxColumn = INT32_MIN, minRow = INT32_MAX, maxRow = INT32_MIN;
    WalkLine(startX, startY, x, y, clip_.size(), [&](int px, int py) {
        const int column = left + px, row = top + py;
        reinterpret_cast<QRgb*>(bits + row * bytesPerLine)[column] = rgb;
        minColumn = std::min(minColumn, column);
        maxColumn = std::max(maxColumn, column);
        minRow = std::min(minRow, row);
        maxRow = std::max(maxRow, row);
    });
    if (minColumn <= maxColumn)
        dirty_.Add(QRect(QPoint(minColumn, minRow), QPoint(maxColumn, maxRow)));
    if (Mirror)
        Mirror->Line(startX, startY, x, y, Pen.Color);
}

}  // namespace keilfeld
