// The changed rows: every change is inside the region a frame shows, rows far apart stay in
// bands of their own, and what is taken is gone.

#include "scene/dirty_rows.hpp"
#include "scene/image_canvas.hpp"

#include <gtest/gtest.h>

#include <vector>

namespace keilfeld::testing {
namespace {

struct TBandCase {
    const char* Name;
    std::vector<QRect> Changes;
    std::vector<QRect> Bands;
};

TEST(DirtyRowsTest, ChangesComeBackAsBandsOfNeighbouringRows)
{
    const TBandCase cases[] = {
        {"one change", {QRect(10, 20, 5, 3)}, {QRect(10, 20, 5, 3)}},
        // A band spans the columns of all its rows.
        {"two in one row", {QRect(10, 20, 5, 1), QRect(300, 20, 2, 1)}, {QRect(QPoint(10, 20), QPoint(301, 20))}},
        // Up to three unchanged rows between are shown with the band.
        {"gap of three", {QRect(0, 10, 4, 1), QRect(50, 14, 4, 1)}, {QRect(QPoint(0, 10), QPoint(53, 14))}},
        {"gap of four", {QRect(0, 10, 4, 1), QRect(50, 15, 4, 1)}, {QRect(0, 10, 4, 1), QRect(50, 15, 4, 1)}},
        // Two wave fronts some rows apart: the rows between them are not shown.
        {"two fronts",
         {QRect(100, 200, 200, 4), QRect(110, 201, 190, 3), QRect(90, 212, 220, 5)},
         {QRect(QPoint(100, 200), QPoint(299, 203)), QRect(90, 212, 220, 5)}},
        {"first and last row", {QRect(0, 0, 1, 1), QRect(0, 709, 600, 1)}, {QRect(0, 0, 1, 1), QRect(0, 709, 600, 1)}},
    };
    for (const TBandCase& c : cases) {
        TDirtyRows rows(710);
        QRect around;
        for (const QRect& change : c.Changes) {
            rows.Add(ToPixelRect(change));
            around |= change;
        }
        EXPECT_EQ(ToQRect(rows.Bounds()), around) << c.Name;
        const QRegion region = ToQRegion(rows.TakeBands());
        EXPECT_EQ(std::vector<QRect>(region.begin(), region.end()), c.Bands) << c.Name;
        for (const QRect& change : c.Changes)
            EXPECT_TRUE(region.contains(change)) << c.Name;
        EXPECT_TRUE(rows.IsEmpty()) << c.Name;
        EXPECT_TRUE(rows.TakeBands().empty()) << c.Name;
    }
}

TEST(DirtyRowsTest, TakingTheBoundsForgetsTheRowsToo)
{
    TDirtyRows rows(100);
    rows.Add(ToPixelRect(QRect(5, 5, 10, 10)));
    EXPECT_EQ(ToQRect(rows.TakeBounds()), QRect(5, 5, 10, 10));
    rows.Add(ToPixelRect(QRect(50, 80, 2, 2)));
    const QRegion region = ToQRegion(rows.TakeBands());
    EXPECT_EQ(region, QRegion(QRect(50, 80, 2, 2)));
}

TEST(DirtyRowsTest, AChangeBeyondTheRowsIsShownWithTheRectangleAroundAll)
{
    TDirtyRows rows(100);
    rows.Add(ToPixelRect(QRect(0, 10, 10, 1)));
    rows.Add(ToPixelRect(QRect(0, 95, 10, 10)));
    EXPECT_EQ(ToQRegion(rows.TakeBands()), QRegion(QRect(QPoint(0, 10), QPoint(9, 104))));
    EXPECT_TRUE(rows.IsEmpty());
}

}  // namespace
}  // namespace keilfeld::testing
