#include "ui/scene_panel.hpp"

#include <QPaintEvent>
#include <QPainter>

#include <cmath>

namespace keilfeld {

TScenePanel::TScenePanel(QWidget* parent, QRect bounds, TScenePicture* picture) : QWidget(parent), surface_(picture)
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

void TScenePanel::RepaintScene(QRect area) { surface_.Repaint(area); }

void TScenePanel::SetDisplayScale(double scale)
{
    surface_.SetDisplayScale(scale);
    overlayStale_ = true;
    update();
}

void TScenePanel::SetLightView(bool light)
{
    surface_.SetLightView(light);
    overlayStale_ = true;
    update();
}

void TScenePanel::resizeEvent(QResizeEvent*) { overlayStale_ = true; }

void TScenePanel::FlushFrame()
{
    const QRegion dirty = surface_.TakeDisplayDirtyRegion();
    if (dirty.isEmpty())
        return;  // nothing new: the clock rests until the surface changes
    ScheduleNextTick();
    const qreal ratio = devicePixelRatioF();
    if (ratio == 1.0) {
        update(dirty);
        return;
    }
    QRegion shown;
    for (const QRect& band : dirty)
        shown += QRectF(band.x() / ratio, band.y() / ratio, band.width() / ratio, band.height() / ratio)
                     .toAlignedRect()
                     .adjusted(-1, -1, 1, 1);
    update(shown);
}

void TScenePanel::paintEvent(QPaintEvent* event)
{
    ++screenUpdates_;
    QPainter painter(this);
    painter.setRenderHint(QPainter::SmoothPixmapTransform, false);
    const QRegion& region = event->region();
    const QImage& picture = surface_.DisplayImage();
    const qreal ratio = devicePixelRatioF();
    if (ratio == 1.0) {
        for (const QRect& area : region) {
            // Rounding can leave the panel a pixel larger than the picture.
            if (!picture.rect().contains(area))
                painter.fillRect(area, Qt::black);
            painter.drawImage(area & picture.rect(), picture, area & picture.rect());
        }
        PaintOverlay(painter, region);
        return;
    }
    // The picture has the screen's own pixels: drawn whole, at its size in device pixels.
    const QRect area = region.boundingRect();
    painter.setClipRect(area);
    const QRectF target(0, 0, picture.width() / ratio, picture.height() / ratio);
    if (!target.contains(QRectF(area)))
        painter.fillRect(area, Qt::black);
    painter.drawImage(target, picture);
    PaintOverlay(painter, region);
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
    overlayStale_ = true;
    if (!overlayArea_.isEmpty())
        update(LayoutToWidget(overlayArea_));
}

QRect TScenePanel::LayoutToWidget(QRect area) const
{
    const double x = width() / double(TSceneSurface::Width), y = height() / double(TSceneSurface::Height);
    return QRectF(area.x() * x, area.y() * y, area.width() * x, area.height() * y)
        .toAlignedRect()
        .adjusted(-1, -1, 1, 1);
}

void TScenePanel::ApplyOverlayTransform(QPainter& painter) const
{
    painter.scale(width() / double(TSceneSurface::Width), height() / double(TSceneSurface::Height));
    painter.setClipRect(overlayArea_, Qt::IntersectClip);
}

// The overlay painted once into an image with the screen's pixels, placed so that each of
// its pixels is the one the panel would have painted there itself.
void TScenePanel::RenderOverlay()
{
    const qreal ratio = devicePixelRatioF();
    overlayImageRect_ = LayoutToWidget(overlayArea_) & rect();
    const QSize size(static_cast<int>(std::lround(overlayImageRect_.width() * ratio)),
                     static_cast<int>(std::lround(overlayImageRect_.height() * ratio)));
    if (overlayImage_.size() != size || overlayImage_.devicePixelRatio() != ratio) {
        overlayImage_ = QImage(size, QImage::Format_ARGB32_Premultiplied);
        overlayImage_.setDevicePixelRatio(ratio);
    }
    overlayImage_.fill(Qt::transparent);
    overlayStale_ = false;
    QPainter painter(&overlayImage_);
    painter.translate(-overlayImageRect_.topLeft());
    ApplyOverlayTransform(painter);
    overlay_(painter);
}

void TScenePanel::PaintOverlay(QPainter& painter, const QRegion& area)
{
    if (!overlay_ || !area.intersects(LayoutToWidget(overlayArea_)))
        return;
    // The copy lands on whole device pixels only where the screen's ratio is a whole number;
    // elsewhere the overlay is drawn directly, as the copy could not match it pixel for pixel.
    const qreal ratio = devicePixelRatioF();
    if (ratio != std::round(ratio)) {
        painter.save();
        ApplyOverlayTransform(painter);
        overlay_(painter);
        painter.restore();
        return;
    }
    if (overlayStale_ || overlayImage_.devicePixelRatio() != ratio)
        RenderOverlay();
    painter.drawImage(overlayImageRect_.topLeft(), overlayImage_);
}

}  // namespace keilfeld
