/*
 * Collects changed areas as one column span per row plus a rectangle around them all. Add widens
 * both; TakeBounds returns the rectangle, TakeBands groups the rows into bands, and either one
 * resets the record, so a change is handed out once.
 */
#include "scene/dirty_rows.hpp"

#include <algorithm>
#include <climits>

namespace keilfeld {

TDirtyRows::TDirtyRows(int height)
    : left_(static_cast<std::size_t>(std::max(height, 0)), INT_MAX),
      right_(static_cast<std::size_t>(std::max(height, 0)), INT_MIN),
      top_(INT_MAX),
      bottom_(INT_MIN)
{
    // Separate bands lie at least four unchanged rows apart, so this capacity is enough and
    // TakeBands never reallocates.
    bands_.reserve(left_.size() / 2 + 1);
}

void TDirtyRows::Add(const TPixelRect& area)
{
    if (area.IsEmpty())
        return;
    // Done before the rows are cut to the picture, so that TakeBands can tell when a change lay
    // outside.
    bounds_ = bounds_.United(area);
    const int first = std::max(area.Top, 0);
    const int last = std::min(area.Bottom() - 1, static_cast<int>(left_.size()) - 1);
    for (int row = first; row <= last; ++row) {
        const auto at = static_cast<std::size_t>(row);
        left_[at] = std::min(left_[at], area.Left);
        right_[at] = std::max(right_[at], area.Right() - 1);
    }
    if (first <= last) {
        top_ = std::min(top_, first);
        bottom_ = std::max(bottom_, last);
    }
}

void TDirtyRows::Clear()
{
    // Resets just the rows between top_ and bottom_; with nothing recorded the loop doesn't run.
    for (int row = top_; row <= bottom_; ++row) {
        left_[static_cast<std::size_t>(row)] = INT_MAX;
        right_[static_cast<std::size_t>(row)] = INT_MIN;
    }
    top_ = INT_MAX;
    bottom_ = INT_MIN;
    bounds_ = {};
}

TPixelRect TDirtyRows::TakeBounds()
{
    const TPixelRect bounds = bounds_;
    Clear();
    return bounds;
}

std::span<const TPixelRect> TDirtyRows::TakeBands()
{
    bands_.clear();
    if (IsEmpty())
        return {};
    // Changes outside the rows (none in practice) are shown as the rectangle around all.
    const TPixelRect bounds = bounds_;
    if (bounds.Top < 0 || bounds.Bottom() > static_cast<int>(left_.size())) {
        Clear();
        bands_.push_back(bounds);
        return bands_;
    }
    const auto band = [](int left, int top, int right, int bottom) {
        return TPixelRect{left, top, right - left + 1, bottom - top + 1};
    };
    int bandTop = -1, bandBottom = -1, bandLeft = INT_MAX, bandRight = INT_MIN;
    for (int row = top_; row <= bottom_; ++row) {
        const auto at = static_cast<std::size_t>(row);
        if (left_[at] > right_[at])
            continue;
        // After row 10, row 14 leaves a gap of 3 and joins the band; row 15 leaves 4 and starts a
        // new one.
        if (bandTop >= 0 && row - bandBottom - 1 > JoinedGap) {
            bands_.push_back(band(bandLeft, bandTop, bandRight, bandBottom));
            bandTop = -1;
        }
        if (bandTop < 0) {
            bandTop = row;
            bandLeft = INT_MAX;
            bandRight = INT_MIN;
        }
        bandBottom = row;
        bandLeft = std::min(bandLeft, left_[at]);
        bandRight = std::max(bandRight, right_[at]);
    }
    if (bandTop >= 0)
        bands_.push_back(band(bandLeft, bandTop, bandRight, bandBottom));
    // Clear leaves bands_ alone, so the returned span stays valid.
    Clear();
    return bands_;
}

}  // namespace keilfeld
