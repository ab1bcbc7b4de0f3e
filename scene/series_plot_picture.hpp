#pragma once
// The measurement series' plot painted into an image of its own (SeriesPlotRect's size): the
// grid at the ticks, the axes, the points, against the voltage the legend's markers, measured
// against predicted the diagonal. The texts are the front ends' (SeriesPlotTexts says which
// and where).

#include "scene/color_values.hpp"
#include "scene/pixel_image.hpp"
#include "scene/series_plot_layout.hpp"

#include <vector>

namespace keilfeld {

// On the panel's dark purple and in print alike: a light yellow square for the measured, a
// smaller light blue disc for the predicted, painted over it, so that a prediction on its
// measured point shows as a dot in the square; shape and size tell them apart where colour
// does not.
inline constexpr TColor SeriesPlotGround = RGBColor(45, 0, 45);
inline constexpr TColor SeriesPlotAxisColor = RGBColor(220, 220, 220);
inline constexpr TColor SeriesPlotGridColor = RGBColor(90, 50, 90);
inline constexpr TColor SeriesPlotDiagonalColor = RGBColor(170, 170, 170);
inline constexpr TColor MeasuredPointColor = RGBColor(255, 215, 60);
inline constexpr TColor PredictedPointColor = RGBColor(90, 200, 255);
// Half their size: squares 7 pixels across, discs 5.
inline constexpr int MeasuredMarkerRadius = 3;
inline constexpr int PredictedMarkerRadius = 2;

void PaintSeriesPlot(TPixelImage& image, const std::vector<TMeasurementRow>& rows, TSeriesPlotView view);

}  // namespace keilfeld
