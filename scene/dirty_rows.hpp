#pragma once
// What changed in a picture since it was last shown, row by row: the span of columns changed
// in each row. Brought to the screen as bands of neighbouring changed rows, the wave fronts
// cost a frame their own few rows each, not the whole rectangle around everything drawn
// since the last frame (in which most rows between two fronts are untouched). The rows are
// kept in buffers sized once: marking a change allocates nothing.

#include "scene/pixel_buffer.hpp"

#include <span>
#include <vector>

namespace keilfeld {

class TDirtyRows {
public:
    // Unchanged rows between two bands up to this many are shown with them: a band costs the
    // screen a request of its own, a few rows more cost next to nothing.
    static constexpr int JoinedGap = 3;

    // For a picture of that many rows; changes outside them are counted in the bounds only.
    explicit TDirtyRows(int height = 0);

    void Add(const TPixelRect& area);
    bool IsEmpty() const { return bounds_.IsEmpty(); }
    // The rectangle around every change.
    TPixelRect Bounds() const { return bounds_; }
    // The changes as bands of rows, top to bottom, each as wide as the spans of its rows;
    // forgets them. The bands stay valid until the next change or take.
    std::span<const TPixelRect> TakeBands();
    // The rectangle around every change; forgets them.
    TPixelRect TakeBounds();

private:
    void Clear();

    std::vector<int> left_, right_;  // per row, columns inclusive; left_ > right_ where unchanged
    int top_, bottom_;               // the changed rows lie within these
    TPixelRect bounds_;
    std::vector<TPixelRect> bands_;  // reused for each take
};

}  // namespace keilfeld
