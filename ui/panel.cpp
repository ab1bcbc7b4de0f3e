#include "panel.hpp"

#include <QPainter>
#include <QPaintEvent>

namespace keilfeld {

TPanel::TPanel(QWidget* parent, const char* name, QRect bounds, TColor color, std::span<const TShapeSpec> shapes,
               std::span<const TLabelSpec> labels)
    : QWidget(parent), color_(color), shapes_(shapes.begin(), shapes.end()), labels_(labels.begin(), labels.end())
{
    setObjectName(name);
    setGeometry(bounds);
    setAttribute(Qt::WA_OpaquePaintEvent);
    setFocusPolicy(Qt::NoFocus);
    Compose();
}

void TPanel::SetPicture(const QImage& picture, QPoint topLeft)
{
    picture_ = picture;
    pictureTopLeft_ = topLeft;
    Compose();
    update();
}

void TPanel::Compose()
{
    face_ = QImage(size(), QImage::Format_RGB32);
    PaintPanelBackground(face_, color_);
    for (const TShapeSpec& shape : shapes_)
        PaintShape(face_, shape);
    if (!picture_.isNull()) {
        QPainter painter(&face_);
        painter.drawImage(pictureTopLeft_, picture_);
    }
    for (const TLabelSpec& label : labels_)
        PaintLabel(face_, label, color_);
}

void TPanel::paintEvent(QPaintEvent* event)
{
    QPainter painter(this);
    // Unscaled pixels; on a high-density screen nearest-neighbour keeps them crisp.
    painter.setRenderHint(QPainter::SmoothPixmapTransform, false);
    const QRect area = event->rect();
    painter.drawImage(area, face_, area);
}

}  // namespace keilfeld
