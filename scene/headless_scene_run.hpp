#pragma once
// A scene session without a window, for the trace tool, the benchmarks and the tests: drawn as
// the window's would be, on the scene panel, fixed elements and all, or, where no picture is
// wanted, on a black panel, which needs no fonts and so no display. Either way the drawing
// stores the pixel positions of every wave front.

#include "scene/scene_session.hpp"
#include "scene/scene_surface.hpp"

#include <optional>

namespace keilfeld {

class THeadlessSceneRun {
public:
    enum class TBackground { ScenePanel, BarePaintBox };

    // The scene panel's labels need Qt's fonts: a QGuiApplication must exist.
    explicit THeadlessSceneRun(TBackground background = TBackground::ScenePanel);

    // Simulation, settings, step limit and observers; RunSimulation(Session.Simulation, Session).
    TSceneSession Session;

    // The scene panel; only on that background.
    TSceneSurface& Surface() { return *surface_; }

private:
    std::optional<TSceneSurface> surface_;
};

}  // namespace keilfeld
