#include "scene_panel.hpp"

#include <QPainter>
#include <QPaintEvent>

namespace keilfeld {

TScenePanel::TScenePanel(QWidget* parent, QRect bounds) : QWidget(parent)
{
    setObjectName("Panel1");
    setGeometry(bounds);
    setAttribute(Qt::WA_OpaquePaintEvent);
    setFocusPolicy(Qt::NoFocus);
    frameClock_.setTimerType(Qt::PreciseTimer);
    frameClock_.setInterval(FrameIntervalMs);
    connect(&frameClock_, &QTimer::timeout, this, [this] { FlushFrame(); });
    frameClock_.start();
}

void TScenePanel::RepaintScene(QRect area)
{
    surface_.Repaint(area);
}

void TScenePanel::FlushFrame()
{
    const QRect dirty = surface_.TakeDirty();
    if (dirty.isEmpty())
        return;
    update(dirty);
}

void TScenePanel::paintEvent(QPaintEvent* event)
{
    ++screenUpdates_;
    QPainter painter(this);
    painter.setRenderHint(QPainter::SmoothPixmapTransform, false);
    const QRect area = event->rect();
    painter.drawImage(area, surface_.Image(), area);
}

}  // namespace keilfeld
