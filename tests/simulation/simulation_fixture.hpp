#pragma once
// A run host that records what the loop asks of the window, and a fixture that starts
// every test from the program's all-zero state.

#include "fpu_errors.hpp"
#include "fresh_simulation_test.hpp"
#include "run_control.hpp"
#include "run_loop.hpp"
#include "wave_fronts.hpp"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

namespace keilfeld::testing {

struct TRecordingHost : TRunHost {
    int Voltage = 5000;
    std::int64_t StopAfter = 0;  // sets Stopped at the end of this step
    std::vector<std::pair<std::int64_t, int>> Draws;       // (step, index)
    std::vector<std::pair<std::int64_t, int>> Recycles;    // (step, index)
    std::vector<std::pair<std::int64_t, int>> ActiveChanges;
    int Refreshes = 0;
    int MessagePasses = 0;
    std::int64_t CurrentStep = 1;  // the step now being taken
    int LastActive = 1;
    std::function<void(int)> OnDraw;       // runs where the drawing processes messages
    std::function<void()> OnMessages;      // runs inside every message processing
    std::function<void(std::int64_t)> OnStepEnded;

    void DrawWaveFront(int index) override
    {
        Draws.emplace_back(CurrentStep, index);
        if (OnDraw)
            OnDraw(index);
    }
    int VoltagePosition() override { return Voltage; }
    void RefreshPaintBox() override { ++Refreshes; }
    void ProcessMessages() override
    {
        ++MessagePasses;
        if (OnMessages)
            OnMessages();
    }
    void WaveFrontRecycled(std::int64_t step, int index) override { Recycles.emplace_back(step, index); }
    void StepEnded(std::int64_t step, int active) override
    {
        if (active != LastActive)
            ActiveChanges.emplace_back(step, active);
        LastActive = active;
        if (OnStepEnded)
            OnStepEnded(step);
        if (StopAfter && step >= StopAfter)
            Stopped = true;
        CurrentStep = step + 1;
    }
    std::vector<std::int64_t> DrawStepsOf(int index) const
    {
        std::vector<std::int64_t> steps;
        for (const auto& [step, i] : Draws)
            if (i == index)
                steps.push_back(step);
        return steps;
    }
};

using SimulationTest = FreshSimulationTest;

}  // namespace keilfeld::testing
