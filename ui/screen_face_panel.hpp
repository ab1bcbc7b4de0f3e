#pragma once
// The face-on screen's panel ("Schirmbild", Panel4): the core's picture of the screen seen face
// on (the face, the curve or the hits per column, the build-up's copies) shown at the zoom
// pixel for pixel, no smoothing, and over it the panel's texts in the window's fonts. Its
// controls (the rate's bar, "Schirm löschen") are child widgets the form places.

#include "scene/pixel_image.hpp"
#include "scene/scene_session.hpp"

#include <QImage>
#include <QString>
#include <QWidget>

#include <functional>

namespace keilfeld {

class TScreenFacePanel : public QWidget {
public:
    // session: what it shows; fringeCaption: the fringes' caption as the window words it.
    TScreenFacePanel(QWidget* parent, TSceneSession& session, std::function<QString()> fringeCaption);

    // The picture painted again from the session and shown; the screen reader's description
    // follows it.
    void Repaint();
    // Repaint, if the session's face-on screen changed since it was last asked.
    void ShowChanges();
    // The picture painted again, the screen updated only where electrons landed and where the
    // counts, the histogram and the fringes' words are: while they arrive many times a second.
    void ShowArrivals();

    // The display scale (zoom times device pixel ratio): the texts' fonts follow the zoom.
    void SetDisplayScale(double scale);

    // The core's picture as this panel shows it, at the layout's size (320 x 710).
    const QImage& Picture() const { return image_; }
    // The count as the title row shows it; empty while the electrons are off.
    QString CountText() const;
    // Repaints so far, for tests that watch the arrivals reach the screen.
    long long Repaints() const { return repaints_; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void PaintTexts(class QPainter& painter) const;
    void Paint();
    QRect Scaled(const TPixelRect& r) const;

    TSceneSession& session_;
    std::function<QString()> fringeCaption_;
    TPixelImage pixels_;
    QImage image_;  // over pixels_
    double scale_ = 1.0;
    long long repaints_ = 0;
    int stagesShown_ = 0;
};

}  // namespace keilfeld
