/*
 * Turns measurement rows into axes, pixel positions and texts, without drawing anything.
 * SeriesPlotScaleOf finds the largest plotted values and has NiceTicks round them up to axes; the
 * resulting scale then goes to RowPlotPoints and SeriesPlotTexts, which both place things through
 * PlotPointOf. The same view must be passed at each step, since it decides what the axes mean.
 * Ticks are kept as whole numbers, mantissa and exponent, so a tick's text and its position come
 * from the same exact value.
 */
#include "scene/series_plot_layout.hpp"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace keilfeld {

namespace {
// The sign is dropped: -2 gives 100, and callers divide by it for negative exponents. Dividing by
// a whole power avoids multiplying by an inexact 0.1.
double PowerOfTen(int exponent)
{
    double power = 1;
    for (int i = 0; i < std::abs(exponent); ++i)
        power *= 10;
    return power;
}

// A tick's value as whole units of the step's last decimal, so that 3 * 0.1 is 0.3 exactly.
long long TickUnits(const TPlotTicks& ticks, int tick)
{
    // Step 0.5 (mantissa 5, exponent -1) at tick 3 is 15 units of 0.1; step 20 (2 and 1) at tick 3
    // is 6 * 10 = 60 units of 1.
    const long long units = static_cast<long long>(tick) * ticks.Mantissa;
    return ticks.Exponent >= 0 ? units * static_cast<long long>(PowerOfTen(ticks.Exponent)) : units;
}

int Decimals(const TPlotTicks& ticks) { return ticks.Exponent < 0 ? -ticks.Exponent : 0; }

// A spacing needs two maxima; below that MeanSpacing is neither plotted nor counted for the axes.
bool HasMeasured(const TMeasurementRow& row) { return row.MaximumCount >= 2; }

// The position counts thousandths: 4500 is 4.5 on the axis.
double VoltageOf(const TMeasurementRow& row) { return row.VoltagePosition / 1000.0; }

// Empty series: the voltage bar's range and the spacings the fringes usually have.
constexpr double EmptyVoltageTop = 8;
constexpr double EmptySpacingTop = 50;
}  // namespace

double TPlotTicks::Step() const
{
    return Exponent >= 0 ? Mantissa * PowerOfTen(Exponent) : Mantissa / PowerOfTen(-Exponent);
}

double TPlotTicks::Value(int tick) const
{
    const auto units = static_cast<double>(TickUnits(*this, tick));
    return Exponent >= 0 ? units : units / PowerOfTen(-Exponent);
}

std::string TPlotTicks::Text(int tick) const
{
    const long long units = TickUnits(*this, tick);
    const int decimals = Decimals(*this);
    if (decimals == 0)
        return std::to_string(units);
    const auto scale = static_cast<long long>(PowerOfTen(decimals));
    // The remainder loses its leading zeros and gets them back here: step 0.05 at tick 1 is 5
    // units, "5" becomes "05", and the text is "0,05". The remainder is below scale, so it has at
    // most decimals digits and the padding length cannot go negative.
    std::string fraction = std::to_string(units % scale);
    fraction.insert(0, static_cast<std::size_t>(decimals) - fraction.size(), '0');
    return std::to_string(units / scale) + "," + fraction;
}

TPlotTicks NiceTicks(double maximum, int maxIntervals)
{
    // Written as a negation so that NaN is caught too; the logarithm below needs a positive,
    // finite value.
    if (!(maximum > 0) || !std::isfinite(maximum))
        return {1, 0, 1};
    maxIntervals = std::max(1, maxIntervals);
    // The smallest step of the sequence 1, 2, 5, 10, 20, ... that spans maximum in few enough
    // steps; a hair of tolerance so that 60 in six steps is 10, not 20.
    int exponent = static_cast<int>(std::floor(std::log10(maximum / maxIntervals)));
    // Starts at the power of ten at or below the ideal step, so candidates come in rising order
    // and the first that fits is the smallest. For 47 in six steps the ideal is 7.8: steps 1, 2
    // and 5 need 47, 23.5 and 9.4 intervals, and 10 needs 4.7, which gives five intervals and an
    // axis to 50.
    for (;; ++exponent)
        for (const int mantissa : {1, 2, 5}) {
            TPlotTicks ticks{mantissa, exponent, 1};
            const double steps = maximum / ticks.Step();
            if (steps <= maxIntervals * (1 + 1e-9)) {
                // Rounded up so that the axis reaches maximum; the 1e-9 keeps a rounding error
                // just above a whole number from adding an interval.
                ticks.Intervals = std::max(1, static_cast<int>(std::ceil(steps - 1e-9)));
                return ticks;
            }
        }
}

TSeriesPlotScale SeriesPlotScaleOf(const std::vector<TMeasurementRow>& rows, TSeriesPlotView view)
{
    double voltage = 0, measured = 0, predicted = 0;
    bool anyPoint = false;
    for (const TMeasurementRow& row : rows) {
        const bool withMeasured = HasMeasured(row), withPredicted = row.Waves.has_value();
        // A row that gives no point in this view must not stretch the axes. Against the voltage
        // one of the two figures is enough; the other view needs both.
        if (view == TSeriesPlotView::SpacingOverVoltage ? !(withMeasured || withPredicted)
                                                        : !(withMeasured && withPredicted))
            continue;
        anyPoint = true;
        voltage = std::max(voltage, VoltageOf(row));
        if (withMeasured)
            measured = std::max(measured, row.MeanSpacing);
        if (withPredicted)
            predicted = std::max(predicted, row.Waves->PredictedSpacing);
    }
    // With no plotted row the fallbacks take over: a spacing of 50 gives five steps of 10, and a
    // voltage of 8 gives four steps of 2.
    const double spacing = anyPoint ? std::max(measured, predicted) : EmptySpacingTop;
    if (view == TSeriesPlotView::MeasuredOverPredicted) {
        const TPlotTicks both = NiceTicks(spacing);
        return {both, both};
    }
    return {NiceTicks(anyPoint ? voltage : EmptyVoltageTop), NiceTicks(spacing)};
}

TPlotPoint PlotPointOf(const TSeriesPlotScale& scale, double x, double y)
{
    const TPixelRect axes = SeriesPlotAxesRect;
    // Uses pixels - 1 so that top lands on the last pixel: on 241 columns with top 8, a value of 4
    // is offset by 120 and 8 by 240. Values above top are not clamped and fall outside the axes.
    const auto offset = [](double value, double top, int pixels) {
        return static_cast<int>(std::lround(value * (pixels - 1) / top));
    };
    // Image rows grow downwards, so Y counts up from the bottom row: 0 is at row 186, the top
    // value at row 26.
    return {axes.Left + offset(x, scale.X.Top(), axes.Width),
            axes.Bottom() - 1 - offset(y, scale.Y.Top(), axes.Height)};
}

TRowPlotPoints RowPlotPoints(const TSeriesPlotScale& scale, TSeriesPlotView view, const TMeasurementRow& row)
{
    TRowPlotPoints points;
    if (view == TSeriesPlotView::SpacingOverVoltage) {
        if (HasMeasured(row))
            points.Measured = PlotPointOf(scale, VoltageOf(row), row.MeanSpacing);
        if (row.Waves)
            points.Predicted = PlotPointOf(scale, VoltageOf(row), row.Waves->PredictedSpacing);
    } else if (HasMeasured(row) && row.Waves) {
        // The predicted spacing serves as the x value here, so Predicted itself stays empty.
        points.Measured = PlotPointOf(scale, row.Waves->PredictedSpacing, row.MeanSpacing);
    }
    return points;
}

const char* SeriesPlotViewTitle(TSeriesPlotView view)
{
    return view == TSeriesPlotView::SpacingOverVoltage ? "Abstand über Spannung" : "gemessen über berechnet";
}

std::vector<TPlotText> SeriesPlotTexts(const TSeriesPlotScale& scale, TSeriesPlotView view)
{
    const TPixelRect axes = SeriesPlotAxesRect;
    std::vector<TPlotText> texts;
    // Includes the last tick, so both ends are labelled: four intervals give five texts.
    for (int tick = 0; tick <= scale.X.Intervals; ++tick)
        texts.push_back({scale.X.Text(tick), PlotPointOf(scale, scale.X.Value(tick), 0).X, axes.Bottom() + 3,
                         THorizontalAlign::Center, TVerticalAlign::Top});
    for (int tick = 0; tick <= scale.Y.Intervals; ++tick)
        texts.push_back({scale.Y.Text(tick), axes.Left - 5, PlotPointOf(scale, 0, scale.Y.Value(tick)).Y,
                         THorizontalAlign::Right, TVerticalAlign::Middle});
    const bool overVoltage = view == TSeriesPlotView::SpacingOverVoltage;
    texts.push_back({overVoltage ? "Spannung (rel. Einh.)" : "Abstand berechnet (px)", axes.Left + axes.Width / 2,
                     SeriesPlotHeight - 2, THorizontalAlign::Center, TVerticalAlign::Bottom});
    texts.push_back(
        {overVoltage ? "Abstand (px)" : "Abstand gemessen (px)", 4, 4, THorizontalAlign::Left, TVerticalAlign::Top});
    // Only this view plots two kinds of point, so only it needs a legend; each word starts 7
    // pixels right of its marker's point.
    if (overVoltage) {
        texts.push_back({"gemessen", SeriesPlotLegendMeasured.X + 7, SeriesPlotLegendMeasured.Y, THorizontalAlign::Left,
                         TVerticalAlign::Middle});
        texts.push_back({"berechnet", SeriesPlotLegendPredicted.X + 7, SeriesPlotLegendPredicted.Y,
                         THorizontalAlign::Left, TVerticalAlign::Middle});
    }
    return texts;
}

}  // namespace keilfeld
