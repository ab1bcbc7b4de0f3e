#pragma once
// A headless run drawn as the window's would be, with the side boxes fixed and no messages:
// on the scene panel, fixed elements and all, or, where no picture is wanted, on a bare black
// paint box, which needs no fonts and so no display. Either way the drawing stores the pixel
// positions of every wave front.

#include "canvas.hpp"
#include "draw_wave_front.hpp"
#include "headless_run.hpp"
#include "image_canvas.hpp"
#include "scene_surface.hpp"

#include <QImage>

#include <optional>

namespace keilfeld {

class THeadlessSceneRun : private TDrawHost {
public:
    enum class TBackground { ScenePanel, BarePaintBox };

    // The scene panel's labels need Qt's fonts: a QGuiApplication must exist.
    explicit THeadlessSceneRun(TBackground background = TBackground::ScenePanel);
    // The run's hooks call back into this object.
    THeadlessSceneRun(const THeadlessSceneRun&) = delete;
    THeadlessSceneRun& operator=(const THeadlessSceneRun&) = delete;

    // Simulation, voltage, speed, step limit and observers; its drawing and repaint are this
    // object's.
    THeadlessRun Run;
    bool LeftSide = true;   // "linke Seite"
    bool RightSide = true;  // "rechte Seite"

    // The scene panel; only on that background.
    TSceneSurface& Surface() { return *surface_; }

private:
    bool LeftSideChecked() override;
    bool RightSideChecked() override;
    TCanvas& PaintBoxCanvas() override;
    void Repaint();

    std::optional<TSceneSurface> surface_;
    bool signsCharged_ = true;  // the scene's signs as they stand: shown, as laid out
    QImage bareImage_;
    TImageCanvas bareCanvas_;
};

}  // namespace keilfeld
