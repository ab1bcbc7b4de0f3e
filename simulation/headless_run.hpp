#pragma once
// A run with no window behind it, for the trace tool, the benchmarks and the tests: it holds
// its own simulation, the voltage and speed bars are numbers, the run stops itself after a
// chosen step, and what the window would do (draw, repaint the scene, process messages) is
// left to hooks, each of which may stay empty. Observers see every drawing begin, every
// recycling and the end of every step.

#include "simulation/run_loop.hpp"

#include <cstdint>
#include <functional>

namespace keilfeld {

class THeadlessRun final : public TRunHost {
public:
    THeadlessRun() = default;
    // Hooks usually call back into their owner, which a copy would not be.
    THeadlessRun(const THeadlessRun&) = delete;
    THeadlessRun& operator=(const THeadlessRun&) = delete;

    // The simulation this host runs: RunSimulation(host.Simulation, host).
    TSimulationState Simulation;

    int Voltage = 5000;          // the voltage bar's position, read at the start of every run
    int Speed = 20;              // the speed bar's position, read at the start of every run
    std::int64_t StopAfter = 0;  // Stopped is set at the end of this step; 0: never

    // The window's part.
    std::function<void(int Index)> Draw;
    std::function<void()> Repaint;
    std::function<void()> Messages;

    // Observers. A step's end is observed before StopAfter is looked at.
    std::function<void(std::int64_t Step, int Index)> OnDrawingBegins;
    std::function<void(std::int64_t Step, int Index)> OnRecycled;
    std::function<void(std::int64_t Step, int ActiveCount)> OnStepEnded;

    void DrawWaveFront(int Index) override;
    int VoltagePosition() override;
    int SpeedPosition() override;
    void RefreshPaintBox() override;
    void ProcessMessages() override;
    void DrawingBegins(std::int64_t Step, int Index) override;
    void WaveFrontRecycled(std::int64_t Step, int Index) override;
    void StepEnded(std::int64_t Step, int ActiveCount) override;
};

}  // namespace keilfeld
