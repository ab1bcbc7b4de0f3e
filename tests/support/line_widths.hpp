#pragma once
// How wide the drawn lines of a picture are: for every pixel of the colour, the shorter of
// its horizontal and vertical runs of that colour, which is the line's width across it.

#include <QImage>
#include <QRect>

#include <algorithm>
#include <map>

namespace keilfeld::testing {

// Count of pixels by the width of the line they lie on.
inline std::map<int, int> LineWidths(const QImage& picture, QRect area, QRgb colour = qRgb(192, 192, 192))
{
    const auto lit = [&](int x, int y) {
        return area.contains(x, y) && (picture.pixel(x, y) & 0xFFFFFF) == (colour & 0xFFFFFF);
    };
    std::map<int, int> widths;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x) {
            if (!lit(x, y))
                continue;
            int h = 1, v = 1;
            for (int i = x - 1; lit(i, y); --i)
                ++h;
            for (int i = x + 1; lit(i, y); ++i)
                ++h;
            for (int j = y - 1; lit(x, j); --j)
                ++v;
            for (int j = y + 1; lit(x, j); ++j)
                ++v;
            ++widths[std::min(h, v)];
        }
    return widths;
}

// The share of those pixels on lines of exactly width.
inline double ShareOfWidth(const std::map<int, int>& widths, int width)
{
    int all = 0;
    for (const auto& [w, count] : widths)
        all += count;
    const auto found = widths.find(width);
    return all == 0 || found == widths.end() ? 0.0 : double(found->second) / all;
}

}  // namespace keilfeld::testing
