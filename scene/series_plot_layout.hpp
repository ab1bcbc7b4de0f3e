#pragma once
// The measurement series' plot ("Messreihe"): where its parts lie in the plot's own pixels,
// the axes' ticks, where a row's points go, and which texts stand where. The core paints the
// plot (series_plot_picture.hpp); the front ends write the texts at the places given here, so
// that the window and the page show the same plot.

#include "scene/pixel_buffer.hpp"
#include "texts/measurement_series.hpp"

#include <optional>
#include <string>
#include <vector>

namespace keilfeld {

inline constexpr int SeriesPlotWidth = 300;
inline constexpr int SeriesPlotHeight = 220;
inline constexpr TPixelRect SeriesPlotRect{0, 0, SeriesPlotWidth, SeriesPlotHeight};
// The axes: a value of 0 at the left column and the bottom row, the axis' top value at the
// right column and the top row. 241 x 161 so that round fractions land on whole pixels.
inline constexpr TPixelRect SeriesPlotAxesRect{44, 26, 241, 161};

enum class TSeriesPlotView {
    SpacingOverVoltage,     // "Abstand über Spannung": measured and predicted against the voltage
    MeasuredOverPredicted,  // "gemessen über berechnet": the points on the diagonal where both agree
};

// An axis from 0 to Intervals * Step, the step 1, 2 or 5 times a power of ten.
struct TPlotTicks {
    int Mantissa = 1;  // 1, 2 or 5
    int Exponent = 0;  // the step is Mantissa * 10^Exponent
    int Intervals = 1;

    double Step() const;
    double Top() const { return Value(Intervals); }
    double Value(int tick) const;  // tick 0 .. Intervals
    // The tick's text with the decimal comma and as many decimals as the step needs: "0,5", "10".
    std::string Text(int tick) const;
    bool operator==(const TPlotTicks&) const = default;
};

// The fewest ticks from 0 past maximum with at most maxIntervals steps; maximum <= 0 gives
// the axis 0..1.
TPlotTicks NiceTicks(double maximum, int maxIntervals = 6);

struct TSeriesPlotScale {
    TPlotTicks X, Y;
};

// The axes for a series' rows in a view: from 0 to a round value at or above the largest
// plotted value. Against the voltage the empty series shows 0..8 and 0..50; measured against
// predicted both axes share one range, so that the diagonal runs corner to corner.
TSeriesPlotScale SeriesPlotScaleOf(const std::vector<TMeasurementRow>& rows, TSeriesPlotView view);

struct TPlotPoint {
    int X = 0, Y = 0;
    bool operator==(const TPlotPoint&) const = default;
};

// The pixel of a value pair within the axes (rounded to the nearest pixel).
TPlotPoint PlotPointOf(const TSeriesPlotScale& scale, double x, double y);

// A row's points: against the voltage its measured spacing (with two maxima or more) and its
// predicted one (with two-beam overlap); measured against predicted one point, with both. A
// figure the row lacks gives no point.
struct TRowPlotPoints {
    std::optional<TPlotPoint> Measured, Predicted;
};
TRowPlotPoints RowPlotPoints(const TSeriesPlotScale& scale, TSeriesPlotView view, const TMeasurementRow& row);

// A text to write onto the plot: the anchor is the point of the text's box that the alignment
// names (Right and Middle: the middle of its right edge).
enum class THorizontalAlign { Left, Center, Right };
enum class TVerticalAlign { Top, Middle, Bottom };
struct TPlotText {
    std::string Text;  // UTF-8
    int X = 0, Y = 0;
    THorizontalAlign Horizontal = THorizontalAlign::Left;
    TVerticalAlign Vertical = TVerticalAlign::Top;
};

// The view's name for a switch: "Abstand über Spannung", "gemessen über berechnet".
const char* SeriesPlotViewTitle(TSeriesPlotView view);
// The tick texts, the axes' titles with units and, against the voltage, the legend's words
// beside the markers the core paints.
std::vector<TPlotText> SeriesPlotTexts(const TSeriesPlotScale& scale, TSeriesPlotView view);

// The legend's markers (painted by the core) against the voltage: measured, then predicted.
inline constexpr TPlotPoint SeriesPlotLegendMeasured{150, 11};
inline constexpr TPlotPoint SeriesPlotLegendPredicted{224, 11};

}  // namespace keilfeld
