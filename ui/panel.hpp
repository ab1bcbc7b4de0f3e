#pragma once
// A panel that paints itself: its colour and bevel, then its graphic elements (shapes,
// labels, a picture) in order. Its windowed controls are child widgets above all of that.
// The face is composed at the screen's resolution: at display scale 1 it is the layout's
// own pixels, at any other scale the same elements drawn finer.

#include "scene/colors.hpp"
#include "scene/graphic_elements.hpp"

#include <QImage>
#include <QWidget>

#include <functional>
#include <span>
#include <vector>

namespace keilfeld {

class TPanel : public QWidget {
public:
    // Draws a picture for a display scale (1: the layout's own pixels).
    using TPictureRenderer = std::function<QImage(double scale)>;

    TPanel(QWidget* parent, const char* name, QRect bounds, TColor color, std::span<const TShapeSpec> shapes,
           std::span<const TLabelSpec> labels);

    // A picture drawn at topLeft, over the shapes and under the labels.
    void SetPicture(TPictureRenderer render, QPoint topLeft);

    // Composes the face again for this display scale (zoom times device pixel ratio) and the
    // panel's present size.
    void SetDisplayScale(double scale);

    TColor Color() const { return color_; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void Compose();

    TColor color_;
    std::vector<TShapeSpec> shapes_;
    std::vector<TLabelSpec> labels_;
    TPictureRenderer renderPicture_;
    QPoint pictureTopLeft_;
    QImage picture_;  // at pictureScale_
    double pictureScale_ = 0;
    TDeviceGrid grid_;
    QImage face_;
};

}  // namespace keilfeld
