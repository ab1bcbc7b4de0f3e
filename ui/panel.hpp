#pragma once
// A panel that paints itself: its colour and bevel, then its graphic elements (shapes,
// labels, a picture) in order. Its windowed controls are child widgets above all of that.

#include "colors.hpp"
#include "graphic_elements.hpp"

#include <QImage>
#include <QWidget>

#include <span>
#include <vector>

namespace keilfeld {

class TPanel : public QWidget {
public:
    TPanel(QWidget* parent, const char* name, QRect bounds, TColor color, std::span<const TShapeSpec> shapes,
           std::span<const TLabelSpec> labels);

    // A picture drawn unscaled at topLeft, over the shapes and under the labels.
    void SetPicture(const QImage& picture, QPoint topLeft);

    TColor Color() const { return color_; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void Compose();

    TColor color_;
    std::vector<TShapeSpec> shapes_;
    std::vector<TLabelSpec> labels_;
    QImage picture_;
    QPoint pictureTopLeft_;
    QImage face_;
};

}  // namespace keilfeld
