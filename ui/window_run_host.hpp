#pragma once
// The window's side of the run: the scene session's hooks tied to the window (the message
// pump through which the run keeps the window responsive, the side boxes, the fringes shown
// over the scene panel) and the observers that benchmarks and tests watch a run by.

#include "scene/scene_session.hpp"
#include "ui/message_pump.hpp"

#include <cstdint>
#include <functional>

class QCheckBox;

namespace keilfeld {

class TFringeDisplay;
class TRulerOverlay;
class TScreenFacePanel;

class TWindowRunHost {
public:
    explicit TWindowRunHost(TSceneSession& session);
    TWindowRunHost(const TWindowRunHost&) = delete;
    TWindowRunHost& operator=(const TWindowRunHost&) = delete;

    // The window's side boxes, once the window has made them: the session follows them.
    void Attach(QCheckBox* leftSide, QCheckBox* rightSide);

    // Pending messages as the run processes them.
    TMessagePump MessagePump;

    // Told of the end of every step of a run, with the wave fronts then under way; lets
    // benchmarks and tests count steps and act at a step's end.
    std::function<void(std::int64_t Step, int ActiveCount)> OnStepEnded;
    // Told when the drawing of a wave front has ended; lets the benchmark time what the user sees.
    std::function<void(int Index)> OnWaveFrontDrawn;
    // The fringes shown over the scene (the form makes them, as its child, when "Intensität
    // am Schirm" is first ticked); the session computes them.
    TFringeDisplay* Fringes = nullptr;
    // The face-on screen's panel, shown again when the fringes changed what it shows.
    TScreenFacePanel* ScreenFace = nullptr;

    // The ruler over the scene, whose reading in wavelengths follows the fringes.
    TRulerOverlay* Ruler = nullptr;
    // Done once at the end of the step in progress (a reading taken during a run waits for
    // the step's end, where the wave fronts are whole); replaced by a later one.
    std::function<void()> AtStepEnd;

    // Wave fronts under way at the end of the run's last step.
    int ActiveWaveFronts() const { return session_.ActiveWaveFronts(); }

    // True while the messages that begin a drawing are processed, in the middle of a pass;
    // otherwise the run's message processing is at the end of a step, or its hold.
    bool ProcessingDrawingMessages() const { return drawingMessages_; }

    // While a run is held, the chosen halves of its wave fronts as last drawn, on the scene.
    void RedrawHeldRun() { session_.RedrawHeldRun(); }
    // Repaint the scene: removes every wave front drawn so far.
    void RefreshPaintBox() { session_.RefreshPaintBox(); }

private:
    TSceneSession& session_;
    bool drawingMessages_ = false;
};

}  // namespace keilfeld
