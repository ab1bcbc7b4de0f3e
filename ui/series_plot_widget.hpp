#pragma once
// The measurement series' plot on screen: the core's painted plot (PaintSeriesPlot) at the
// zoom, with its texts written over it by Qt at the places SeriesPlotTexts gives. It takes the
// focus (Tab), and Ctrl+C then copies it, texts and all, as an image.

#include "scene/series_model.hpp"

#include <QImage>
#include <QWidget>

#include <cstdint>

namespace keilfeld {

class TSeriesPlotWidget : public QWidget {
public:
    TSeriesPlotWidget(QWidget* parent, const TSeriesModel& model);

    // 300 x 220 at 1.
    void SetZoom(double zoom);
    // The plot as shown, at the widget's size, without the focus frame.
    QImage Picture() const;
    // Copies Picture to the clipboard.
    void CopyPicture() const;

protected:
    bool event(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    const TSeriesModel& model_;
    double zoom_ = 1;
    mutable QImage picture_;  // as last composed, for revision_
    mutable std::uint64_t revision_ = ~std::uint64_t{0};
};

}  // namespace keilfeld
