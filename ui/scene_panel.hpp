#pragma once
// The scene panel on screen: shows the scene surface, whose paint box the run draws on.
// Drawings collect as changed rows that a frame clock brings to the screen at most once
// per display frame, so stepping is not slowed by a screen update per drawing, and a frame
// copies only the bands of rows that changed. The clock
// runs only while something waits to be shown: a change of the surface wakes it, and a tick
// that finds nothing new lets it rest, so a paused or idle window is not woken 67 times a
// second. Its ticks keep one phase throughout, as if it never stopped.

#include "scene/scene_surface.hpp"

#include <QElapsedTimer>
#include <QPainter>
#include <QTimer>
#include <QWidget>

#include <chrono>
#include <functional>

namespace keilfeld {

class TScenePanel : public QWidget {
public:
    // A display frame at 60 Hz lasts 16.7 ms. The clock runs a little faster, so a drawing
    // still reaches the screen within one frame when the tick waits for the step in
    // progress (a run's message processing takes it when due, see OnTickDue).
    static constexpr int FrameIntervalMs = 15;

    // Shows picture (a session's, made with the desktop's layout painter); none: a picture of
    // its own.
    TScenePanel(QWidget* parent, QRect bounds, TScenePicture* picture = nullptr);

    TSceneSurface& Surface() { return surface_; }

    // Repaints the background and fixed elements over area (panel coordinates), wiping
    // every drawing there, as uncovering or refreshing the scene does.
    void RepaintScene(QRect area);

    // Shows the scene at this display scale (zoom times device pixel ratio); the picture on
    // screen is built again from the model, nothing drawn is lost.
    void SetDisplayScale(double scale);
    // "Helle Darstellung": the scene and its overlay shown light, at once.
    void SetLightView(bool light);

    // Painted over the scene on screen, in the layout's pixels, inside area; the scene's own
    // picture is left as it is. Empty: nothing over it.
    void SetOverlay(std::function<void(QPainter&)> paint, QRect area);
    // The overlay has changed: its area is shown again.
    void UpdateOverlay();

    // Screen updates made so far; lets benchmarks and tests see the frame clock work.
    long long ScreenUpdates() const { return screenUpdates_; }
    // Told when each tick of the frame clock is due, so a run's message processing takes it
    // then and not a quiet stretch later.
    std::function<void(std::chrono::steady_clock::time_point)> OnTickDue;
    // Whether the frame clock is waiting for its next tick.
    bool FrameClockRunning() const { return frameClock_.isActive(); }

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void FlushFrame();
    void WakeFrameClock();
    void ScheduleNextTick();
    void PaintOverlay(QPainter& painter, const QRegion& area);
    void ApplyOverlayTransform(QPainter& painter) const;
    void RenderOverlay();
    QRect LayoutToWidget(QRect area) const;

    TSceneSurface surface_;
    QTimer frameClock_;
    QElapsedTimer framePhase_;  // ticks fall on multiples of the interval from here
    long long screenUpdates_ = 0;
    std::function<void(QPainter&)> overlay_;
    QRect overlayArea_;
    // The overlay as last painted, at the screen's resolution, over transparency: a paint
    // copies it instead of drawing the overlay's hundreds of strokes and its text again.
    // Its buffer is kept while the size and the scale stay: a new profile paints into it again.
    QImage overlayImage_;
    QRect overlayImageRect_;  // where it goes, in the panel's coordinates
    bool overlayStale_ = true;
};

}  // namespace keilfeld
