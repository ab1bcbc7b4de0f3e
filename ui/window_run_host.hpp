#pragma once
// The window's side of the run: what the simulation and the drawing ask of the window (the
// scene panel, the voltage and speed bars, the side boxes) and the message pump through
// which the run keeps the window responsive.

#include "draw_wave_front.hpp"
#include "message_pump.hpp"
#include "run_loop.hpp"
#include "wave_fronts.hpp"

#include <array>
#include <cstdint>
#include <functional>

class QCheckBox;

namespace keilfeld {

class TFringeDisplay;
class TScenePanel;
class TScrollBar;

class TWindowRunHost : public TRunHost, public TDrawHost {
public:
    explicit TWindowRunHost(TSimulationState& simulation) : simulation_(simulation) {}

    // The window's parts the run reads and draws on, once the window has made them.
    struct TParts {
        TScenePanel* Scene;
        TScrollBar* Voltage;
        TScrollBar* Speed;
        QCheckBox* LeftSide;
        QCheckBox* RightSide;
    };
    void Attach(TParts parts) { parts_ = parts; }

    // Pending messages as the run processes them.
    TMessagePump MessagePump;

    // Told of the end of every step of a run, with the wave fronts then under way; lets
    // benchmarks and tests count steps and act at a step's end.
    std::function<void(std::int64_t Step, int ActiveCount)> OnStepEnded;
    // Told when the drawing of a wave front has ended; lets the benchmark time what the user sees.
    std::function<void(int Index)> OnWaveFrontDrawn;
    // The fringes, refreshed as the run goes on once they exist (the form makes them, as its
    // child, when "Intensität am Schirm" is first ticked).
    TFringeDisplay* Fringes = nullptr;

    // Wave fronts under way at the end of the run's last step.
    int ActiveWaveFronts() const { return activeWaveFronts_; }

    // True while the messages that begin a drawing are processed, in the middle of a pass;
    // otherwise the run's message processing is at the end of a step, or its hold.
    bool ProcessingDrawingMessages() const { return drawingMessages_; }

    // While a run is held, the chosen halves of its wave fronts as last drawn, on the scene.
    void RedrawHeldRun();

    void DrawingBegins(std::int64_t Step, int Index) override;
    void DrawWaveFront(int Index) override;
    int VoltagePosition() override;
    int SpeedPosition() override;
    void RefreshPaintBox() override;
    void ProcessMessages() override;
    void WaitForMessages() override;
    bool LeftSideChecked() override;
    bool RightSideChecked() override;
    TCanvas& PaintBoxCanvas() override;
    void StepEnded(std::int64_t Step, int ActiveCount) override;

private:
    TSimulationState& simulation_;
    TParts parts_{};
    int activeWaveFronts_ = 0;
    bool drawingMessages_ = false;
    // Per wave front, whether its last drawing found point 1 high enough for the middle segment.
    std::array<bool, WaveFrontCount + 1> middleHigh_{};
};

}  // namespace keilfeld
