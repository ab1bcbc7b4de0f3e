// The series' plot: its ticks, where rows' points go (worked out by hand from the axes'
// rectangle 44,26 241 x 161: a value of top lands 240 columns right or 160 rows up), the
// texts' places and the painted pixels.

#include "scene/series_plot_layout.hpp"
#include "scene/series_plot_picture.hpp"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace keilfeld::testing {
namespace {

// Positions are in thousandths of the plotted unit, so 4000 lies at 4 on the voltage axis. A
// measured spacing of 0 makes a row with a single maximum, which has no measured point; without a
// prediction the row has no wave figures.
TMeasurementRow Row(int position, double measured, std::optional<double> predicted)
{
    TMeasurementRow row{position, measured > 0 ? 5 : 1, measured, std::nullopt};
    // Only the third figure matters to the expectations here; 7.5 and 20 just fill the other two.
    if (predicted)
        row.Waves = TWaveFigures{7.5, 20, *predicted};
    return row;
}

// Neither maxima nor wave figures, so this row must give no point in either view.
const TMeasurementRow NoOverlap{1000, 0, 0, std::nullopt};

TEST(SeriesPlotTest, NiceTicksTakeTheSmallestStepOfOneTwoFiveTimesAPowerOfTen)
{
    struct Case {
        double maximum;
        TPlotTicks ticks;
        double top;
    };
    // Ticks are a digit, a power of ten and a number of steps: {5, 2, 3} is three steps of 500, up
    // to 1500. The rows fit a limit of six steps: 1234 would need seven of 200 and so takes 500,
    // while 118 still gets six of 20. Zero and negative maxima give one step of 1, so that the
    // axis keeps a length.
    const Case table[] = {
        {8, {2, 0, 4}, 8},   {48.8, {1, 1, 5}, 50},   {4, {1, 0, 4}, 4}, {0.7, {2, -1, 4}, 0.8}, {118, {2, 1, 6}, 120},
        {60, {1, 1, 6}, 60}, {1234, {5, 2, 3}, 1500}, {0, {1, 0, 1}, 1}, {-3, {1, 0, 1}, 1},     {20.2, {5, 0, 5}, 25},
    };
    for (const Case& c : table) {
        SCOPED_TRACE(c.maximum);
        EXPECT_EQ(NiceTicks(c.maximum), c.ticks);
        EXPECT_DOUBLE_EQ(NiceTicks(c.maximum).Top(), c.top);
    }
}

TEST(SeriesPlotTest, TickTextsWithTheDecimalCommaAndTheStepsDecimals)
{
    // The digit times the index is shifted by the power: 5 * 3 = 15 tenths reads 1,5 and 2 * 6 =
    // 12 tens reads 120. A negative power also sets the number of decimals, which zero keeps.
    EXPECT_EQ((TPlotTicks{5, -1, 4}.Text(3)), "1,5");
    EXPECT_EQ((TPlotTicks{1, -2, 9}.Text(7)), "0,07");
    EXPECT_EQ((TPlotTicks{2, -1, 4}.Text(0)), "0,0");
    EXPECT_EQ((TPlotTicks{2, 1, 6}.Text(6)), "120");
    // The comparison is exact: in double, 3 * 0.1 gives 0.30000000000000004, but 3 / 10 gives the
    // double nearest 0.3.
    EXPECT_EQ((TPlotTicks{1, -1, 6}.Value(3)), 0.3);  // from whole units, not 3 * 0.1
}

struct PointCase {
    const char* name;
    std::vector<TMeasurementRow> rows;
    TSeriesPlotView view;
    std::vector<TRowPlotPoints> points;  // one per row
};

// With axes up to 8 and 50, position 4000 lies 4 / 8 * 240 = 120 columns right of 44, at 164, and
// 48.8 lies 156 rows (156.16 rounded) above 186, at 30. Measured over predicted takes the
// prediction as x and gives its single point as Measured, leaving Predicted empty.
TEST(SeriesPlotTest, RowsPointsLieWhereTheirValuesGive)
{
    using P = TPlotPoint;
    const auto none = std::nullopt;
    const std::vector<TMeasurementRow> fourToEight{Row(4000, 48.8, 50), Row(6000, 25, 27.5), Row(8000, 12.5, 12.5),
                                                   NoOverlap};
    const PointCase table[] = {
        // x 0..8 in steps of 2, y 0..50 in steps of 10; the row without overlap has no point.
        {"4,0 to 8,0",
         fourToEight,
         TSeriesPlotView::SpacingOverVoltage,
         {{P{164, 30}, P{164, 26}}, {P{224, 106}, P{224, 98}}, {P{284, 146}, P{284, 146}}, {none, none}}},
        // Both axes 0..50: one point per row, measured over predicted.
        {"4,0 to 8,0 measured over predicted",
         fourToEight,
         TSeriesPlotView::MeasuredOverPredicted,
         {{P{284, 30}, none}, {P{176, 106}, none}, {P{104, 146}, none}, {none, none}}},
        // x 0..4, y 0..25.
        {"one row", {Row(4000, 20, 21)}, TSeriesPlotView::SpacingOverVoltage, {{P{284, 58}, P{284, 52}}}},
        // x 0..5, y 0..40: one column for both rows.
        {"a repeated voltage",
         {Row(5000, 30, 30.5), Row(5000, 31, 30.5)},
         TSeriesPlotView::SpacingOverVoltage,
         {{P{284, 66}, P{284, 64}}, {P{284, 62}, P{284, 64}}}},
        // One maximum: the prediction alone; and none measured over predicted.
        {"one maximum", {Row(2000, 0, 40)}, TSeriesPlotView::SpacingOverVoltage, {{none, P{284, 26}}}},
        {"one maximum measured over predicted",
         {Row(2000, 0, 40)},
         TSeriesPlotView::MeasuredOverPredicted,
         {{none, none}}},
    };
    for (const PointCase& c : table) {
        SCOPED_TRACE(c.name);
        // The scale is taken from all the rows together, so one row's largest value moves the
        // points of the others too.
        const TSeriesPlotScale scale = SeriesPlotScaleOf(c.rows, c.view);
        // Fatal, because the loop indexes both vectors by the same i and would read past the end
        // of a shorter points.
        ASSERT_EQ(c.rows.size(), c.points.size());
        for (std::size_t i = 0; i < c.rows.size(); ++i) {
            SCOPED_TRACE(i);
            const TRowPlotPoints points = RowPlotPoints(scale, c.view, c.rows[i]);
            EXPECT_EQ(points.Measured, c.points[i].Measured);
            EXPECT_EQ(points.Predicted, c.points[i].Predicted);
        }
    }
}

TEST(SeriesPlotTest, RowsWithoutANumberDoNotShapeTheAxes)
{
    for (const auto view : {TSeriesPlotView::SpacingOverVoltage, TSeriesPlotView::MeasuredOverPredicted}) {
        const TSeriesPlotScale empty = SeriesPlotScaleOf({}, view);
        // If position 9000 counted, the voltage axis would need five steps of 2 and end at 10, not
        // at 8 as when empty.
        const TSeriesPlotScale onlyNoOverlap =
            SeriesPlotScaleOf({NoOverlap, TMeasurementRow{9000, 0, 0, std::nullopt}}, view);
        EXPECT_EQ(onlyNoOverlap.X, empty.X);
        EXPECT_EQ(onlyNoOverlap.Y, empty.Y);
    }
    // The empty plot against the voltage: the bar's range 0..8 and 0..50 pixels.
    const TSeriesPlotScale empty = SeriesPlotScaleOf({}, TSeriesPlotView::SpacingOverVoltage);
    EXPECT_DOUBLE_EQ(empty.X.Top(), 8);
    EXPECT_DOUBLE_EQ(empty.Y.Top(), 50);
    // A prediction without a measured spacing cannot widen the axes measured over predicted.
    const TSeriesPlotScale shared =
        SeriesPlotScaleOf({Row(6000, 25, 27.5), Row(2000, 0, 118)}, TSeriesPlotView::MeasuredOverPredicted);
    // 27.5 takes six steps of 5, hence 30; counting the 118 would push both axes to 120.
    EXPECT_DOUBLE_EQ(shared.X.Top(), 30);
    // The axes must be equal for the corner-to-corner diagonal to mean that measured equals
    // predicted.
    EXPECT_EQ(shared.X, shared.Y);
}

// Gives the first text that matches as a whole, or null. The pointer leads into the vector, so the
// vector must outlive it.
const TPlotText* Find(const std::vector<TPlotText>& texts, const std::string& text)
{
    for (const TPlotText& t : texts)
        if (t.Text == text)
            return &t;
    return nullptr;
}

TEST(SeriesPlotTest, TextsStandAtTheirTicksAndTitlesCarryUnits)
{
    const std::vector<TMeasurementRow> rows{Row(4000, 48.8, 50), Row(8000, 12.5, 12.5)};
    const auto overVoltage = SeriesPlotTexts(SeriesPlotScaleOf(rows, TSeriesPlotView::SpacingOverVoltage),
                                             TSeriesPlotView::SpacingOverVoltage);
    struct Expected {
        const char* text;
        int x, y;
        THorizontalAlign horizontal;
        TVerticalAlign vertical;
    };
    // Texts of the voltage ticks hang 4 below the bottom row 186, those of the spacing ticks end 5
    // left of column 44; 20 of 50 lies 64 rows up, at 122. Both axes have a "0" and Find takes the
    // first, so the voltage axis's texts must come first.
    const Expected table[] = {
        {"8", 284, 190, THorizontalAlign::Center, TVerticalAlign::Top},
        {"0", 44, 190, THorizontalAlign::Center, TVerticalAlign::Top},
        {"50", 39, 26, THorizontalAlign::Right, TVerticalAlign::Middle},
        {"20", 39, 122, THorizontalAlign::Right, TVerticalAlign::Middle},
        {"Spannung (rel. Einh.)", 164, 218, THorizontalAlign::Center, TVerticalAlign::Bottom},
        {"Abstand (px)", 4, 4, THorizontalAlign::Left, TVerticalAlign::Top},
        {"gemessen", 157, 11, THorizontalAlign::Left, TVerticalAlign::Middle},
    };
    for (const Expected& e : table) {
        SCOPED_TRACE(e.text);
        const TPlotText* found = Find(overVoltage, e.text);
        // Fatal, since the lines below dereference the pointer.
        ASSERT_NE(found, nullptr);
        EXPECT_EQ(found->X, e.x);
        EXPECT_EQ(found->Y, e.y);
        EXPECT_EQ(found->Horizontal, e.horizontal);
        EXPECT_EQ(found->Vertical, e.vertical);
    }
    EXPECT_EQ(overVoltage.size(), 5u + 6u + 4u);  // ticks, titles, legend

    const auto measuredOverPredicted = SeriesPlotTexts(SeriesPlotScaleOf(rows, TSeriesPlotView::MeasuredOverPredicted),
                                                       TSeriesPlotView::MeasuredOverPredicted);
    EXPECT_NE(Find(measuredOverPredicted, "Abstand berechnet (px)"), nullptr);
    EXPECT_NE(Find(measuredOverPredicted, "Abstand gemessen (px)"), nullptr);
    // The axis title containing this word does not match, as Find compares whole texts; only a
    // legend entry would.
    EXPECT_EQ(Find(measuredOverPredicted, "gemessen"), nullptr);
}

// Leaves colours unchanged, so that pixels can be compared with the colour constants directly.
std::uint32_t AsIs(std::uint32_t color) { return color; }

// The coordinates must lie inside the image; the index is not checked.
TColor At(const TPixelImage& image, int x, int y) { return image.Data()[y * image.Width() + x]; }

TEST(SeriesPlotTest, PaintsThePointsAndOnlyMeasuredOverPredictedTheDiagonal)
{
    // The axes end at 4 and 25, which puts the measured point at 284,58 and the predicted one six
    // rows higher, at 284,52.
    const std::vector<TMeasurementRow> rows{Row(4000, 20, 21)};
    TPixelImage overVoltage(SeriesPlotWidth, SeriesPlotHeight, AsIs);
    PaintSeriesPlot(overVoltage, rows, TSeriesPlotView::SpacingOverVoltage);
    EXPECT_EQ(At(overVoltage, 284, 58), MeasuredPointColor);
    EXPECT_EQ(At(overVoltage, 284, 52), PredictedPointColor);
    EXPECT_EQ(At(overVoltage, 281, 61), MeasuredPointColor);  // a square's corner
    // Two left and two up from the disc's centre is already outside it, while two straight up is
    // still inside.
    EXPECT_EQ(At(overVoltage, 282, 50), SeriesPlotGround);    // not a disc's
    EXPECT_EQ(At(overVoltage, 284, 50), PredictedPointColor);
    // A prediction on its measured point: a dot in the square.
    TPixelImage coinciding(SeriesPlotWidth, SeriesPlotHeight, AsIs);
    // The second row stretches the spacing axis to 50, so 12.5 lies 40 rows up, at 146. The disc
    // must be painted after the square, or the square would hide it.
    PaintSeriesPlot(coinciding, {Row(8000, 12.5, 12.5), Row(4000, 50, 50)}, TSeriesPlotView::SpacingOverVoltage);
    EXPECT_EQ(At(coinciding, 284, 146), PredictedPointColor);
    EXPECT_EQ(At(coinciding, 281, 143), MeasuredPointColor);
    EXPECT_EQ(At(overVoltage, 44, 100), SeriesPlotAxisColor);
    EXPECT_EQ(At(overVoltage, 2, 2), SeriesPlotGround);

    // 90 of 240 columns along, 60 of 160 rows up: on the diagonal; not against the voltage.
    const TPlotPoint onDiagonal{134, 126};
    EXPECT_EQ(At(overVoltage, onDiagonal.X, onDiagonal.Y), SeriesPlotGround);
    TPixelImage measuredOverPredicted(SeriesPlotWidth, SeriesPlotHeight, AsIs);
    PaintSeriesPlot(measuredOverPredicted, {}, TSeriesPlotView::MeasuredOverPredicted);
    // Both ends and a point between. The lower left end lies in the axis column 44, where the
    // diagonal's colour must win.
    for (const TPlotPoint p : {TPlotPoint{44, 186}, onDiagonal, TPlotPoint{284, 26}})
        EXPECT_EQ(At(measuredOverPredicted, p.X, p.Y), SeriesPlotDiagonalColor) << p.X << "," << p.Y;
    // A row whose measured spacing equals its prediction lies on it.
    const TSeriesPlotScale scale = SeriesPlotScaleOf({}, TSeriesPlotView::MeasuredOverPredicted);
    // Without rows both axes end at 50: 18.75 / 50 = 0.375, which is 90 of 240 columns and 60 of
    // 160 rows.
    EXPECT_EQ(PlotPointOf(scale, 18.75, 18.75), onDiagonal);
}

}  // namespace
}  // namespace keilfeld::testing
