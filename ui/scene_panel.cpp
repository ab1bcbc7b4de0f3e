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
    frameClock_.setSingleShot(true);
    connect(&frameClock_, &QTimer::timeout, this, [this] { FlushFrame(); });
    framePhase_.start();
    surface_.SetChangeObserver([this] { WakeFrameClock(); });
}

void TScenePanel::WakeFrameClock()
{
    if (!frameClock_.isActive())
        ScheduleNextTick();
}

void TScenePanel::ScheduleNextTick()
{
    // To the next multiple of the interval, rounded up to the timer's milliseconds: a late
    // tick does not shift the ones after it, and a drawing waits no longer than with a clock
    // that never stops.
    constexpr qint64 IntervalNs = FrameIntervalMs * 1'000'000LL;
    const qint64 intoFrame = framePhase_.nsecsElapsed() % IntervalNs;
    const int milliseconds = static_cast<int>((IntervalNs - intoFrame + 999'999) / 1'000'000);
    frameClock_.start(milliseconds);
    // Read after the start, so no earlier than the moment the timer counts from.
    if (OnTickDue)
        OnTickDue(std::chrono::steady_clock::now() + std::chrono::milliseconds(milliseconds));
}

void TScenePanel::RepaintScene(QRect area)
{
    surface_.Repaint(area);
}

void TScenePanel::SetDisplayScale(double scale)
{
    surface_.SetDisplayScale(scale);
    update();
}

void TScenePanel::FlushFrame()
{
    const QRect dirty = surface_.TakeDisplayDirty();
    if (dirty.isEmpty())
        return;  // nothing new: the clock rests until the surface changes
    ScheduleNextTick();
    const qreal ratio = devicePixelRatioF();
    if (ratio == 1.0)
        update(dirty);
    else
        update(QRectF(dirty.x() / ratio, dirty.y() / ratio, dirty.width() / ratio, dirty.height() / ratio)
                   .toAlignedRect()
                   .adjusted(-1, -1, 1, 1));
}

void TScenePanel::paintEvent(QPaintEvent* event)
{
    ++screenUpdates_;
    QPainter painter(this);
    painter.setRenderHint(QPainter::SmoothPixmapTransform, false);
    const QRect area = event->rect();
    const QImage& picture = surface_.DisplayImage();
    const qreal ratio = devicePixelRatioF();
    if (ratio == 1.0) {
        // Rounding can leave the panel a pixel larger than the picture.
        if (!picture.rect().contains(area))
            painter.fillRect(area, Qt::black);
        painter.drawImage(area & picture.rect(), picture, area & picture.rect());
        PaintOverlay(painter);
        return;
    }
    // The picture has the screen's own pixels: drawn whole, at its size in device pixels.
    painter.setClipRect(area);
    const QRectF target(0, 0, picture.width() / ratio, picture.height() / ratio);
    if (!target.contains(QRectF(area)))
        painter.fillRect(area, Qt::black);
    painter.drawImage(target, picture);
    PaintOverlay(painter);
}

void TScenePanel::SetOverlay(std::function<void(QPainter&)> paint, QRect area)
{
    UpdateOverlay();
    overlay_ = std::move(paint);
    overlayArea_ = area;
    UpdateOverlay();
}

void TScenePanel::UpdateOverlay()
{
    if (!overlayArea_.isEmpty())
        update(LayoutToWidget(overlayArea_));
}

QRect TScenePanel::LayoutToWidget(QRect area) const
{
    const double x = width() / double(TSceneSurface::Width), y = height() / double(TSceneSurface::Height);
    return QRectF(area.x() * x, area.y() * y, area.width() * x, area.height() * y).toAlignedRect().adjusted(-1, -1, 1, 1);
}

void TScenePanel::PaintOverlay(QPainter& painter)
{
    if (!overlay_)
        return;
    painter.save();
    painter.scale(width() / double(TSceneSurface::Width), height() / double(TSceneSurface::Height));
    painter.setClipRect(overlayArea_, Qt::IntersectClip);
    overlay_(painter);
    painter.restore();
}

}  // namespace keilfeld
