#include "dirty_rows.hpp"

#include <algorithm>
#include <climits>

namespace keilfeld {

TDirtyRows::TDirtyRows(int height)
    : left_(static_cast<std::size_t>(std::max(height, 0)), INT_MAX),
      right_(static_cast<std::size_t>(std::max(height, 0)), INT_MIN),
      top_(INT_MAX),
      bottom_(INT_MIN)
{
    bands_.reserve(left_.size() / 2 + 1);
}

void TDirtyRows::Add(QRect area)
{
    if (area.isEmpty())
        return;
    bounds_ |= area;
    const int first = std::max(area.top(), 0);
    const int last = std::min(area.bottom(), static_cast<int>(left_.size()) - 1);
    for (int row = first; row <= last; ++row) {
        const auto at = static_cast<std::size_t>(row);
        left_[at] = std::min(left_[at], area.left());
        right_[at] = std::max(right_[at], area.right());
    }
    if (first <= last) {
        top_ = std::min(top_, first);
        bottom_ = std::max(bottom_, last);
    }
}

void TDirtyRows::Clear()
{
    for (int row = top_; row <= bottom_; ++row) {
        left_[static_cast<std::size_t>(row)] = INT_MAX;
        right_[static_cast<std::size_t>(row)] = INT_MIN;
    }
    top_ = INT_MAX;
    bottom_ = INT_MIN;
    bounds_ = QRect();
}

QRect TDirtyRows::TakeBounds()
{
    const QRect bounds = bounds_;
    Clear();
    return bounds;
}

QRegion TDirtyRows::TakeRegion()
{
    if (IsEmpty())
        return {};
    // Changes outside the rows (none in practice) are shown as the rectangle around all.
    const QRect bounds = bounds_;
    if (bounds.top() < 0 || bounds.bottom() >= static_cast<int>(left_.size())) {
        Clear();
        return QRegion(bounds);
    }
    bands_.clear();
    int bandTop = -1, bandBottom = -1, bandLeft = INT_MAX, bandRight = INT_MIN;
    for (int row = top_; row <= bottom_; ++row) {
        const auto at = static_cast<std::size_t>(row);
        if (left_[at] > right_[at])
            continue;
        if (bandTop >= 0 && row - bandBottom - 1 > JoinedGap) {
            bands_.emplace_back(QPoint(bandLeft, bandTop), QPoint(bandRight, bandBottom));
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
        bands_.emplace_back(QPoint(bandLeft, bandTop), QPoint(bandRight, bandBottom));
    Clear();
    // One rectangle per band, the bands apart and top to bottom: the form a region keeps.
    QRegion region;
    region.setRects(bands_.data(), static_cast<int>(bands_.size()));
    return region;
}

}  // namespace keilfeld
