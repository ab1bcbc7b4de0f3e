#include "scene/scene_session.hpp"

#include "scene/scene_geometry.hpp"
#include "simulation/fpu_errors.hpp"

#include <chrono>
#include <cstdio>

namespace keilfeld {

TSceneSession::TSceneSession(TPixelFormat format, std::unique_ptr<TSceneFixedPainter> painter)
    : picture_(format, std::move(painter))
{
}

void TSceneSession::SetVoltage(int position)
{
    voltage_ = position;
    Simulation.FieldStrength = static_cast<Extended>(-position);
    picture_.SetSignsShown(position != 0);
    // A held run's caption names the voltage its fringes belong to.
    if (fringesShown_)
        NoteFringesChanged();
}

void TSceneSession::SetSpeed(int position)
{
    speed_ = position;
    Simulation.SpeedSetting = position;
}

void TSceneSession::SetSides(bool left, bool right)
{
    LeftSide = left;
    RightSide = right;
    RefreshPaintBox();
    RedrawHeldRun();
    // Only the halves drawn interfere: the fringes follow at once, also while the run holds.
    if (fringesShown_)
        RefreshFringes();
}

void TSceneSession::RedrawHeldRun()
{
    if (!Simulation.Paused || !Running())
        return;
    for (int index = 1; index <= activeWaveFronts_; ++index)
        // A wave front is first drawn in the pass that first moves it.
        if (const TWaveFront& front = Simulation.WaveFronts[index]; front[0].Ticks > 0)
            RedrawLastDrawing(front, *this, middleHigh_[static_cast<std::size_t>(index)]);
}

void TSceneSession::RunBegins() { lastActiveLine_ = 1; }

void TSceneSession::StartOrRestart(TRunOptions options)
{
    // A restart begins at step 1 too: it takes the hold as a start does.
    hold_ = std::exchange(nextHold_, 0);
    if (!Simulation.RunExecuting)
        RunBegins();
    StartOrRestartSimulation(Simulation, *this, options);
}

void TSceneSession::Start(TRunOptions options)
{
    Simulation.Paused = false;
    Simulation.Stopped = false;
    ClearFpuErrors();
    RunBegins();
    hold_ = std::exchange(nextHold_, 0);
    holdReached_ = false;
    steps_ = 0;
    activeWaveFronts_ = 1;
    steppedRun_.emplace(Simulation, *this, options);
    steppedRun_->Begin();
}

// Kept out of its caller: a front end calls it inside its fault handler's try block, and in
// WebAssembly every call made within one goes out through JavaScript and back; one call per
// slice costs less than one per step.
[[gnu::noinline]] int TSceneSession::StepFor(int maxSteps, double budgetMs)
{
    if (!steppedRun_ || Simulation.Paused)
        return 0;
    const auto start = std::chrono::steady_clock::now();
    const auto budget = std::chrono::duration<double, std::milli>(budgetMs);
    int done = 0;
    while (done < maxSteps) {
        const bool goesOn = steppedRun_->Step();
        ++done;
        ++steps_;
        if (!goesOn) {
            steppedRun_.reset();
            break;
        }
        if (std::exchange(holdReached_, false)) {
            HoldItself();
            break;
        }
        // The clock is read every few steps: a step takes tens of microseconds.
        if ((done & 7) == 0 && std::chrono::steady_clock::now() - start >= budget)
            break;
    }
    return done;
}

void TSceneSession::HoldItself()
{
    Simulation.Paused = true;
    if (OnHeld)
        OnHeld();
}

void TSceneSession::Reset()
{
    steppedRun_.reset();
    Simulation = TSimulationState{};
    steps_ = 0;
    nextHold_ = hold_ = 0;
    holdReached_ = false;
    activeWaveFronts_ = 0;
    middleHigh_ = {};
    LeftSide = RightSide = true;
    SetSpeed(DefaultSpeed);
    SetVoltage(DefaultVoltage);
    steppedVoltage_ = DefaultVoltage;
    picture_.Repaint();
    if (fringesShown_)
        RefreshFringes();
}

void TSceneSession::SetFringesShown(bool shown)
{
    if (shown == fringesShown_)
        return;
    fringesShown_ = shown;
    if (!shown) {
        fringesChanged_ = true;
        return;
    }
    fringes_.Clear();
    RefreshFringes();
}

void TSceneSession::RefreshFringes()
{
    // Before the first run there are no wave fronts, and no speed to take a period from (the
    // interval's division would leave a fault for the run to find).
    if (Simulation.SpeedSetting <= 0 || activeWaveFronts_ <= 0)
        fringes_.Clear();
    else
        fringes_.Compute(Simulation.WaveFronts, activeWaveFronts_, LeftSide, RightSide,
                         EmissionInterval(Simulation.SpeedSetting));
    NoteFringesChanged();
}

void TSceneSession::NoteFringesChanged()
{
    fringesChanged_ = true;
    if (OnFringesChanged)
        OnFringesChanged();
}

void TSceneSession::DrawWaveFront(int Index)
{
    middleHigh_[static_cast<std::size_t>(Index)] = keilfeld::DrawWaveFront(Simulation.WaveFronts[Index], *this);
    if (OnWaveFrontDrawn)
        OnWaveFrontDrawn(Index);
}

void TSceneSession::RefreshPaintBox() { picture_.Repaint(ScenePaintBox); }

void TSceneSession::ProcessMessages()
{
    if (Messages)
        Messages();
}

void TSceneSession::WaitForMessages()
{
    if (WaitForMessagesHook)
        WaitForMessagesHook();
    else
        ProcessMessages();
}

void TSceneSession::DrawingBegins(std::int64_t Step, int Index)
{
    if (OnDrawingBegins)
        OnDrawingBegins(Step, Index);
}

void TSceneSession::WaveFrontRecycled(std::int64_t Step, int Index)
{
    if (OnRecycled)
        OnRecycled(Step, Index);
    if (!OnEventLine)
        return;
    char line[64];
    std::snprintf(line, sizeof line, "recycle %lld %d\n", static_cast<long long>(Step), Index);
    OnEventLine(line);
}

void TSceneSession::StepEnded(std::int64_t Step, int ActiveCount)
{
    activeWaveFronts_ = ActiveCount;
    steppedVoltage_ = voltage_;
    if (fringesShown_ && Step % TFringeProfile::RefreshSteps == 0)
        RefreshFringes();
    if (ActiveCount != lastActiveLine_) {
        lastActiveLine_ = ActiveCount;
        if (OnEventLine) {
            char line[64];
            std::snprintf(line, sizeof line, "active %lld %d\n", static_cast<long long>(Step), ActiveCount);
            OnEventLine(line);
        }
    }
    if (OnStepEnded)
        OnStepEnded(Step, ActiveCount);
    if (StopAfter > 0 && Step >= StopAfter)
        Simulation.Stopped = true;
    if (hold_ > 0 && Step == hold_) {
        hold_ = 0;
        // A run in slices holds between two slices (within its step it would wait for
        // messages that only come between slices); the window's run waits within its step.
        if (steppedRun_)
            holdReached_ = true;
        else
            HoldItself();
    }
}

}  // namespace keilfeld
