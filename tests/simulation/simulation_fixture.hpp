#pragma once
// A headless run that records what the loop asks of the window, with its own simulation, and
// the fixture of the simulation's tests.

#include "simulation/fpu_errors.hpp"
#include "simulation/headless_run.hpp"
#include "simulation/run_loop.hpp"
#include "simulation/wave_fronts.hpp"
#include "tests/support/fresh_simulation_test.hpp"

#include <gtest/gtest.h>

#include <functional>
#include <utility>
#include <vector>

namespace keilfeld::testing {

struct TRecordingHost {
    THeadlessRun Run;  // its simulation, voltage, speed and step limit
    TSimulationState& Simulation = Run.Simulation;
    std::vector<std::pair<std::int64_t, int>> Draws;     // (step, index)
    std::vector<std::pair<std::int64_t, int>> Recycles;  // (step, index)
    std::vector<std::pair<std::int64_t, int>> ActiveChanges;
    int Refreshes = 0;
    int LastActive = 1;
    // Handlers: in the message processing that begins a drawing, and in all the others (at
    // the end of a step and while the run holds).
    std::function<void(std::int64_t step, int index)> OnDraw;
    std::function<void()> OnMessages;
    std::function<void(std::int64_t)> OnStepEnded;

    TRecordingHost()
    {
        Run.OnDrawingBegins = [this](std::int64_t step, int index) {
            drawingStep_ = step;
            drawingIndex_ = index;
        };
        Run.Messages = [this] {
            if (const int index = std::exchange(drawingIndex_, 0)) {
                if (OnDraw)
                    OnDraw(drawingStep_, index);
            } else if (OnMessages) {
                OnMessages();
            }
        };
        Run.Draw = [this](int index) { Draws.emplace_back(drawingStep_, index); };
        Run.Repaint = [this] { ++Refreshes; };
        Run.OnRecycled = [this](std::int64_t step, int index) { Recycles.emplace_back(step, index); };
        Run.OnStepEnded = [this](std::int64_t step, int active) {
            if (active != LastActive)
                ActiveChanges.emplace_back(step, active);
            LastActive = active;
            if (OnStepEnded)
                OnStepEnded(step);
        };
    }
    TRecordingHost(const TRecordingHost&) = delete;
    TRecordingHost& operator=(const TRecordingHost&) = delete;

    std::vector<std::int64_t> DrawStepsOf(int index) const
    {
        std::vector<std::int64_t> steps;
        for (const auto& [step, i] : Draws)
            if (i == index)
                steps.push_back(step);
        return steps;
    }

private:
    std::int64_t drawingStep_ = 0;
    int drawingIndex_ = 0;  // from the start of a drawing to its message processing
};

using SimulationTest = FreshSimulationTest;

}  // namespace keilfeld::testing
