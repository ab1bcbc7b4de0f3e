#include "scene/scene_session.hpp"

#include "scene/scene_geometry.hpp"
#include "simulation/fpu_errors.hpp"

#include <chrono>
#include <cstdio>
#include <utility>

namespace keilfeld {

namespace {
// A run ahead lets the front end's messages in this often: enough to show its progress and
// take a click, rare enough to cost nothing to speak of.
constexpr std::chrono::milliseconds AheadMessageGap{100};
}  // namespace

TSceneSession::TSceneSession(TPixelFormat format, std::unique_ptr<TSceneFixedPainter> painter)
    : picture_(format, std::move(painter))
{
}

void TSceneSession::SetVoltage(int position)
{
    voltage_ = position;
    Simulation.FieldStrength = static_cast<Extended>(-position);
    picture_.SetSignsShown(position != 0);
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

void TSceneSession::RunStateBegins()
{
    runStep_ = 0;
    screenReached_ = false;
    ranAhead_ = false;
    holdAfterStep_ = false;
    ahead_ = std::exchange(nextRunAhead_, std::nullopt);
    lastMessages_ = std::chrono::steady_clock::now();
}

void TSceneSession::StartOrRestart(TRunOptions options)
{
    if (!Simulation.RunExecuting)
        RunBegins();
    // A restart begins at the next message processing, before any further step ends.
    RunStateBegins();
    StartOrRestartSimulation(Simulation, *this, options);
}

void TSceneSession::SetPaused(bool paused)
{
    Simulation.Paused = paused;
    if (!ahead_)
        return;
    if (paused)
        EndAhead(false);
    else
        ahead_->HoldThere = false;
}

void TSceneSession::RunAheadToScreen() { BeginAhead({.Target = 0, .HoldThere = false}); }

void TSceneSession::RunAheadTo(std::int64_t target, bool holdThere)
{
    BeginAhead({.Target = target < 1 ? 1 : target, .HoldThere = holdThere});
}

void TSceneSession::BeginAhead(TAhead ahead)
{
    if (!Running()) {
        nextRunAhead_ = ahead;
        return;
    }
    ahead.HoldThere = ahead.HoldThere || Simulation.Paused;
    if (ahead.Target == 0 ? screenReached_ : runStep_ >= ahead.Target) {
        // There already: only a worksheet's hold is left to do. The call comes between steps
        // (a run in slices) or from the messages a step processes (the window's).
        if (ahead.HoldThere)
            Simulation.Paused = true;
        return;
    }
    Simulation.Paused = false;
    ahead_ = ahead;
    lastMessages_ = std::chrono::steady_clock::now();
}

bool TSceneSession::AheadReached(std::int64_t step) const
{
    return ahead_->Target == 0 ? screenReached_ : step >= ahead_->Target;
}

void TSceneSession::EndAhead(bool reached)
{
    const bool hold = ahead_->HoldThere;
    ahead_.reset();
    ranAhead_ = ranAhead_ || reached;
    if (reached && hold) {
        // The window's run holds at the end of this step; a run in slices holds once the step
        // has returned, as its slices never wait inside a step.
        if (steppedRun_)
            holdAfterStep_ = true;
        else
            Simulation.Paused = true;
    }
    if (OnRunAheadEnded)
        OnRunAheadEnded();
}

void TSceneSession::Start(TRunOptions options)
{
    Simulation.Paused = false;
    Simulation.Stopped = false;
    ClearFpuErrors();
    RunBegins();
    RunStateBegins();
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
    const bool ahead = ahead_.has_value();
    while (done < maxSteps) {
        const bool goesOn = steppedRun_->Step();
        ++done;
        ++steps_;
        if (!goesOn) {
            steppedRun_.reset();
            break;
        }
        if (std::exchange(holdAfterStep_, false)) {
            Simulation.Paused = true;
            break;
        }
        // The front end shows where a run ahead arrived before the run goes on at its pace.
        if (ahead && !ahead_)
            break;
        // The clock is read every few steps: a step takes tens of microseconds.
        if ((done & 7) == 0 && std::chrono::steady_clock::now() - start >= budget)
            break;
    }
    return done;
}

void TSceneSession::Reset()
{
    steppedRun_.reset();
    Simulation = TSimulationState{};
    nextRunAhead_.reset();
    RunStateBegins();
    steps_ = 0;
    activeWaveFronts_ = 0;
    middleHigh_ = {};
    LeftSide = RightSide = true;
    SetSpeed(DefaultSpeed);
    SetVoltage(DefaultVoltage);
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
    if (!Messages)
        return;
    if (ahead_) {
        const auto now = std::chrono::steady_clock::now();
        if (now - lastMessages_ < AheadMessageGap)
            return;
        lastMessages_ = now;
    }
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
    runStep_ = Step;
    if (!screenReached_ &&
        screenArrival_.Test(Simulation.WaveFronts, ActiveCount, emissionInterval_.Current(Simulation.SpeedSetting))) {
        screenReached_ = true;
        if (OnScreenReached)
            OnScreenReached();
    }
    if (ahead_ && AheadReached(Step))
        EndAhead(true);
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
}

}  // namespace keilfeld
