#pragma once
// The pixels of the paint box's line rule, walked one by one. The canvas lights them; the
// display copy of the scene walks the same pixels to know which of its marks a line wipes.

#include <algorithm>
#include <cstdint>
#include <cstdlib>

namespace keilfeld {

namespace line_walk {
using Wide = __int128;

// Floor of a / b for b > 0.
inline std::int64_t FloorDiv(Wide a, Wide b)
{
    Wide q = a / b;
    if (a % b != 0 && a < 0)
        --q;
    return static_cast<std::int64_t>(q);
}
}  // namespace line_walk

// The pixels of a line are those of the closed segment between its ends, one per step along
// the major axis, the minor coordinate rounded to nearest. A half goes towards the end with
// the larger major coordinate: a Bresenham walk from that end, which moves the minor
// coordinate only once past the half. The same ends give the same pixels whichever way the
// line runs; the line then leaves out its own end point. Pixels outside the area (0, 0, areaWidth, areaHeight)
// are skipped, never moved, so clipping keeps the unclipped line's pixels.
// visit(column, row) is called for every pixel that is lit, inside the area.
template <class Visit>
void WalkLine(std::int64_t startX, std::int64_t startY, std::int64_t endX, std::int64_t endY, int areaWidth,
              int areaHeight, Visit&& visit)
{
    using line_walk::Wide;
    const std::int64_t dx = endX - startX, dy = endY - startY;
    if (dx == 0 && dy == 0)
        return;

    const bool xMajor = std::llabs(dx) >= std::llabs(dy);
    const std::int64_t startMajor = xMajor ? startX : startY, startMinor = xMajor ? startY : startX;
    const std::int64_t endMajor = xMajor ? endX : endY, endMinor = xMajor ? endY : endX;
    const bool fromStart = startMajor < endMajor;
    const std::int64_t firstMajor = fromStart ? startMajor : endMajor;
    const std::int64_t firstMinor = fromStart ? startMinor : endMinor;
    const std::int64_t n = std::llabs(endMajor - startMajor);  // > 0
    const std::int64_t minorDelta = fromStart ? endMinor - startMinor : startMinor - endMinor;
    const std::int64_t skip = fromStart ? n : 0;  // the end pixel

    const std::int64_t majorSize = xMajor ? areaWidth : areaHeight;
    const std::int64_t minorSize = xMajor ? areaHeight : areaWidth;
    const std::int64_t kFirst = std::max<std::int64_t>(0, -firstMajor);
    const std::int64_t kLast = std::min<std::int64_t>(n, majorSize - 1 - firstMajor);
    if (kFirst > kLast)
        return;

    // minor(k) = firstMinor + minorDelta * k / n rounded, stepped exactly. floor((2 * minorDelta
    // * k + n) / (2 * n)) rounds a half up; one less in the numerator rounds it down, which is
    // towards the far end when the minor coordinate falls along the walk.
    const std::int64_t denominator = 2 * n;
    const Wide numerator = Wide(2) * minorDelta * kFirst + n - (minorDelta < 0 ? 1 : 0);
    std::int64_t quotient = line_walk::FloorDiv(numerator, denominator);
    std::int64_t remainder = static_cast<std::int64_t>(numerator - Wide(quotient) * denominator);

    for (std::int64_t k = kFirst; k <= kLast; ++k) {
        const std::int64_t minor = firstMinor + quotient;
        if (k != skip && minor >= 0 && minor < minorSize)
            visit(static_cast<int>(xMajor ? firstMajor + k : minor), static_cast<int>(xMajor ? minor : firstMajor + k));
        remainder += 2 * minorDelta;
        if (remainder >= denominator) {
            remainder -= denominator;
            ++quotient;
        } else if (remainder < 0) {
            remainder += denominator;
            --quotient;
        }
    }
}

}  // namespace keilfeld
