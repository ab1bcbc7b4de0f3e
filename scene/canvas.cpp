#include "canvas.hpp"

#include <algorithm>
#include <cstdint>
#include <cstdlib>

namespace keilfeld {

namespace {
using Wide = __int128;

// Floor of a / b for b > 0.
std::int64_t FloorDiv(Wide a, Wide b)
{
    Wide q = a / b;
    if (a % b != 0 && a < 0)
        --q;
    return static_cast<std::int64_t>(q);
}
}  // namespace

TCanvas::TCanvas(QImage& image, QRect clip) : image_(image), clip_(clip & image.rect()) {}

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
    dirty_ |= QRect(column, row, 1, 1);
}

// The pixels of a line are those of the closed segment between its ends, one per step along
// the major axis, the minor coordinate rounded to nearest. A half goes towards the end with
// the larger major coordinate: a Bresenham walk from that end, which moves the minor
// coordinate only once past the half. The same ends give the same pixels whichever way the
// line runs; the line then leaves out its own end point. Pixels outside the clip are skipped,
// never moved, so clipping keeps the unclipped line's pixels.
void TCanvas::LineTo(int x, int y)
{
    const std::int64_t startX = currentX_, startY = currentY_;
    currentX_ = x;
    currentY_ = y;
    const std::int64_t dx = x - startX, dy = y - startY;
    if (dx == 0 && dy == 0)
        return;

    const bool xMajor = std::llabs(dx) >= std::llabs(dy);
    const std::int64_t startMajor = xMajor ? startX : startY, startMinor = xMajor ? startY : startX;
    const std::int64_t endMajor = xMajor ? x : y, endMinor = xMajor ? y : x;
    const bool fromStart = startMajor < endMajor;
    const std::int64_t firstMajor = fromStart ? startMajor : endMajor;
    const std::int64_t firstMinor = fromStart ? startMinor : endMinor;
    const std::int64_t n = std::llabs(endMajor - startMajor);  // > 0
    const std::int64_t minorDelta = fromStart ? endMinor - startMinor : startMinor - endMinor;
    const std::int64_t skip = fromStart ? n : 0;  // the end pixel

    const std::int64_t majorSize = xMajor ? clip_.width() : clip_.height();
    const std::int64_t minorSize = xMajor ? clip_.height() : clip_.width();
    const std::int64_t kFirst = std::max<std::int64_t>(0, -firstMajor);
    const std::int64_t kLast = std::min<std::int64_t>(n, majorSize - 1 - firstMajor);
    if (kFirst > kLast)
        return;

    // minor(k) = firstMinor + minorDelta * k / n rounded, stepped exactly. floor((2 * minorDelta
    // * k + n) / (2 * n)) rounds a half up; one less in the numerator rounds it down, which is
    // towards the far end when the minor coordinate falls along the walk.
    const std::int64_t denominator = 2 * n;
    const Wide numerator = Wide(2) * minorDelta * kFirst + n - (minorDelta < 0 ? 1 : 0);
    std::int64_t quotient = FloorDiv(numerator, denominator);
    std::int64_t remainder = static_cast<std::int64_t>(numerator - Wide(quotient) * denominator);

    uchar* const bits = image_.bits();
    const qsizetype bytesPerLine = image_.bytesPerLine();
    const QRgb rgb = ToRgb32(Pen.Color);
    int minColumn = INT32_MAX, maxColumn = INT32_MIN, minRow = INT32_MAX, maxRow = INT32_MIN;
    for (std::int64_t k = kFirst; k <= kLast; ++k) {
        const std::int64_t minor = firstMinor + quotient;
        if (k != skip && minor >= 0 && minor < minorSize) {
            const int column = clip_.left() + static_cast<int>(xMajor ? firstMajor + k : minor);
            const int row = clip_.top() + static_cast<int>(xMajor ? minor : firstMajor + k);
            reinterpret_cast<QRgb*>(bits + row * bytesPerLine)[column] = rgb;
            minColumn = std::min(minColumn, column);
            maxColumn = std::max(maxColumn, column);
            minRow = std::min(minRow, row);
            maxRow = std::max(maxRow, row);
        }
        remainder += 2 * minorDelta;
        if (remainder >= denominator) {
            remainder -= denominator;
            ++quotient;
        } else if (remainder < 0) {
            remainder += denominator;
            --quotient;
        }
    }
    if (minColumn <= maxColumn)
        dirty_ |= QRect(QPoint(minColumn, minRow), QPoint(maxColumn, maxRow));
}

QRect TCanvas::TakeDirty()
{
    const QRect dirty = dirty_;
    dirty_ = QRect();
    return dirty;
}

}  // namespace keilfeld
