/*
 * Composes background, shapes, picture and labels into one image, face_, which paintEvent then
 * merely copies to the screen. The constructor, SetPicture and SetDisplayScale each compose it
 * anew; a resize alone does not, so SetDisplayScale has to follow a change of size.
 */
#include "ui/panel.hpp"

#include <QPaintEvent>
#include <QPainter>

#include <cmath>

namespace keilfeld {

TPanel::TPanel(QWidget* parent, const char* name, QRect bounds, TColor color, std::span<const TShapeSpec> shapes,
               std::span<const TLabelSpec> labels)
    : QWidget(parent),
      color_(color),
      shapes_(shapes.begin(), shapes.end()),
      labels_(labels.begin(), labels.end())
{
    setObjectName(name);
    setGeometry(bounds);
    // Qt then skips clearing the background, so the face has to cover the whole widget.
    setAttribute(Qt::WA_OpaquePaintEvent);
    setFocusPolicy(Qt::NoFocus);
    Compose();
}

void TPanel::SetPicture(TPictureRenderer render, QPoint topLeft)
{
    renderPicture_ = std::move(render);
    pictureTopLeft_ = topLeft;
    // Marks the cached picture as stale: 0 differs from the display scale, so Compose calls the
    // new renderer.
    pictureScale_ = 0;
    Compose();
    update();
}

void TPanel::SetDisplayScale(double scale)
{
    grid_ = TDeviceGrid{scale};
    Compose();
    update();
}

void TPanel::Compose()
{
    const qreal ratio = devicePixelRatioF();
    // The face is sized in device pixels: a width of 841 at ratio 1.5 gives 1261.5, rounded to
    // 1262.
    face_ = QImage(QSize(int(std::lround(width() * ratio)), int(std::lround(height() * ratio))), QImage::Format_RGB32);
    PaintPanelBackground(face_, color_, grid_);
    for (const TShapeSpec& shape : shapes_)
        PaintShape(face_, shape, grid_);
    if (renderPicture_) {
        if (pictureScale_ != grid_.Scale) {
            picture_ = renderPicture_(grid_.Scale);
            pictureScale_ = grid_.Scale;
        }
        QPainter painter(&face_);
        painter.drawImage(QPoint(grid_.Edge(pictureTopLeft_.x()), grid_.Edge(pictureTopLeft_.y())), picture_);
    }
    for (const TLabelSpec& label : labels_)
        PaintLabel(face_, label, color_, grid_);
}

void TPanel::paintEvent(QPaintEvent* event)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::SmoothPixmapTransform, false);
    const QRect area = event->rect();
    const qreal ratio = devicePixelRatioF();
    if (ratio == 1.0) {
        painter.drawImage(area, face_, area);
        return;
    }
    // The face has the screen's own pixels: drawn whole, at its size in device pixels.
    painter.setClipRect(area);
    // 1262 / 1.5 is a fractional logical width that maps back to exactly 1262 device pixels, so
    // nothing is resampled.
    painter.drawImage(QRectF(0, 0, face_.width() / ratio, face_.height() / ratio), face_);
}

}  // namespace keilfeld
