/*
 * Paints the plot back to front: ground, grid, axes, then either the diagonal or the legend's two
 * markers, and the rows' points last. One scale computed from the rows places ticks and points
 * alike, so they agree. Later fills overwrite earlier ones, so the order of the calls decides what
 * stays visible.
 */
#include "scene/series_plot_picture.hpp"

#include <algorithm>
#include <cmath>

namespace keilfeld {

namespace {
void Fill(TPixelImage& image, TPixelRect area, TColor color) { FillPixels(image.Buffer(), area, image.PixelOf(color)); }

void Put(TPixelImage& image, int x, int y, TColor color)
{
    // The row is written directly, so a pixel outside the image has to be dropped here.
    if (x >= 0 && y >= 0 && x < image.Width() && y < image.Height())
        image.Buffer().Row(y)[x] = image.PixelOf(color);
}

void Square(TPixelImage& image, TPlotPoint at, TColor color)
{
    // The odd side keeps the point on the centre pixel: with r = 3 and X = 10 the columns run from
    // 7 to 13.
    const int r = MeasuredMarkerRadius;
    Fill(image, {at.X - r, at.Y - r, 2 * r + 1, 2 * r + 1}, color);
}

void Disc(TPixelImage& image, TPlotPoint at, TColor color)
{
    const int r = PredictedMarkerRadius;
    // The extra 1 rounds the small disc out: with r = 2 the limit is 5, so (2, 1) is painted and
    // just the four corners (8) are left out, 21 of 25 pixels.
    for (int dy = -r; dy <= r; ++dy)
        for (int dx = -r; dx <= r; ++dx)
            if (dx * dx + dy * dy <= r * r + 1)
                Put(image, at.X + dx, at.Y + dy, color);
}

// From corner to corner of the axes, one pixel a column (the axes are wider than tall).
void Diagonal(TPixelImage& image)
{
    const TPixelRect axes = SeriesPlotAxesRect;
    for (int i = 0; i < axes.Width; ++i) {
        // Dividing by Width - 1 lifts the last column by exactly Height - 1, so both ends meet the
        // corners; the axes must be wider than one pixel.
        const int lift = static_cast<int>(std::lround(static_cast<double>(i) * (axes.Height - 1) / (axes.Width - 1)));
        Put(image, axes.Left + i, axes.Bottom() - 1 - lift, SeriesPlotDiagonalColor);
    }
}

void GridAndAxes(TPixelImage& image, const TSeriesPlotScale& scale)
{
    const TPixelRect axes = SeriesPlotAxesRect;
    // Tick 0 gets no grid line, as the axis stands there.
    for (int tick = 1; tick <= scale.X.Intervals; ++tick)
        Fill(image, {PlotPointOf(scale, scale.X.Value(tick), 0).X, axes.Top, 1, axes.Height}, SeriesPlotGridColor);
    for (int tick = 1; tick <= scale.Y.Intervals; ++tick)
        Fill(image, {axes.Left, PlotPointOf(scale, 0, scale.Y.Value(tick)).Y, axes.Width, 1}, SeriesPlotGridColor);
    // The axes through 0 with a short tick mark outside at every tick.
    Fill(image, {axes.Left, axes.Top, 1, axes.Height}, SeriesPlotAxisColor);
    Fill(image, {axes.Left, axes.Bottom() - 1, axes.Width, 1}, SeriesPlotAxisColor);
    // The marks start at Bottom(), the first row below the axis line, and include tick 0.
    for (int tick = 0; tick <= scale.X.Intervals; ++tick)
        Fill(image, {PlotPointOf(scale, scale.X.Value(tick), 0).X, axes.Bottom(), 1, 3}, SeriesPlotAxisColor);
    for (int tick = 0; tick <= scale.Y.Intervals; ++tick)
        Fill(image, {axes.Left - 3, PlotPointOf(scale, 0, scale.Y.Value(tick)).Y, 3, 1}, SeriesPlotAxisColor);
}
}  // namespace

void PaintSeriesPlot(TPixelImage& image, const std::vector<TMeasurementRow>& rows, TSeriesPlotView view)
{
    const TSeriesPlotScale scale = SeriesPlotScaleOf(rows, view);
    Fill(image, SeriesPlotRect, SeriesPlotGround);
    GridAndAxes(image, scale);
    if (view == TSeriesPlotView::MeasuredOverPredicted)
        Diagonal(image);
    else {
        Square(image, SeriesPlotLegendMeasured, MeasuredPointColor);
        Disc(image, SeriesPlotLegendPredicted, PredictedPointColor);
    }
    // All squares come before the first disc; in a single loop a later row's square could cover an
    // earlier row's prediction. A row lacking one of its points just goes without that marker.
    for (const TMeasurementRow& row : rows)
        if (const auto measured = RowPlotPoints(scale, view, row).Measured)
            Square(image, *measured, MeasuredPointColor);
    for (const TMeasurementRow& row : rows)
        if (const auto predicted = RowPlotPoints(scale, view, row).Predicted)
            Disc(image, *predicted, PredictedPointColor);
}

}  // namespace keilfeld
