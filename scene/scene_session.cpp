#include "scene/scene_session.hpp"

#include "scene/scene_geometry.hpp"
#include "simulation/exact_constants.hpp"
#include "simulation/fpu_errors.hpp"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <utility>
#include <vector>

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
    sharedPathOpen_ = sharedPathOpen_ && !Running();
    voltage_ = position;
    Simulation.FieldStrength = static_cast<Extended>(-position);
    picture_.SetSignsShown(position != 0);
    // A held run's caption names the voltage its fringes belong to.
    if (fringesShown_)
        NoteFringesChanged();
}

void TSceneSession::SetSpeed(int position)
{
    sharedPathOpen_ = sharedPathOpen_ && !Running();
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
    if (ProfileWanted())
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
    sharedPathOpen_ = true;
    holdAfterStep_ = false;
    ahead_ = std::exchange(nextRunAhead_, std::nullopt);
    lastMessages_ = std::chrono::steady_clock::now();
    // A fresh screen for every start, and fresh random numbers unless a seed is fixed.
    seed_ = fixedSeed_ ? *fixedSeed_
                       : static_cast<std::uint64_t>(std::chrono::system_clock::now().time_since_epoch().count());
    random_.Seed(seed_);
    ClearElectrons();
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

void TSceneSession::BeginAhead(TAhead ahead)
{
    if (!Running()) {
        nextRunAhead_ = ahead;
        return;
    }
    // A run ahead asked for again keeps the hold it is to return to.
    ahead.HoldThere = ahead.HoldThere || Simulation.Paused || (ahead_ && ahead_->HoldThere);
    if (ahead.Target == 0 ? screenReached_ : runStep_ >= ahead.Target) {
        // There already: only a worksheet's hold is left to do. The call comes between steps
        // (a run in slices) or from the messages a step processes (the window's).
        if (ahead.HoldThere)
            HoldItself();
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
    if (reached && hold) {
        // The window's run holds at the end of this step; a run in slices holds once the step
        // has returned, as its slices never wait inside a step.
        if (steppedRun_)
            holdAfterStep_ = true;
        else
            HoldItself();
    }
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
    const bool ahead = ahead_.has_value();
    int done = JumpAlongSharedPath(maxSteps);
    if (std::exchange(holdAfterStep_, false)) {
        HoldItself();
        return done;
    }
    while (done < maxSteps && !(ahead && !ahead_)) {
        const bool goesOn = steppedRun_->Step();
        ++done;
        ++steps_;
        if (!goesOn) {
            steppedRun_.reset();
            break;
        }
        if (std::exchange(holdAfterStep_, false)) {
            HoldItself();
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

void TSceneSession::HoldItself()
{
    Simulation.Paused = true;
    if (OnHeld)
        OnHeld();
}

namespace {
bool BelowScreenLine(const TWaveFront& w)
{
    constexpr float LineY = static_cast<float>(TFringeProfile::ScreenLineY);
    return w[0].Y < LineY || w[1].Y < LineY || w[2].Y < LineY || w[3].Y < LineY;
}

bool SameMotion(const TWaveFront& a, const TWaveFront& b)
{
    for (int p = 0; p < 4; ++p)
        if (!(a[p].AX == b[p].AX && a[p].AY == b[p].AY && a[p].VX == b[p].VX && a[p].VY == b[p].VY &&
              a[p].X == b[p].X && a[p].Y == b[p].Y && a[p].Ticks == b[p].Ticks))
            return false;
    return true;
}

struct TDrawnPosition {
    std::array<Extended, 4> X, Y;
};
}  // namespace

// At constant settings every wave front is launched alike and moved by the same arithmetic,
// and until the first recycling wave front k enters the pass EmissionInterval steps after
// wave front k - 1: after s of its own steps it is where wave front 1 was after s steps. So
// wave front 1's path, retraced alone, gives every wave front's state at any step; only the
// drawings are replayed, in the run's order (steps, then wave fronts), for the picture and
// the stored pixel positions. The jump ends before any point of any wave front could be below
// the screen's line (so before any arrival and any recycling), where stepping takes over. It
// checks the table as it stands against the path first and leaves it alone on any difference.
int TSceneSession::JumpAlongSharedPath(int maxSteps)
{
    if (!steppedRun_ || !ahead_ || !sharedPathOpen_ || OnStepEnded || OnDrawingBegins || Simulation.Paused ||
        maxSteps <= 1)
        return 0;
    const std::int64_t from = runStep_;
    const std::int32_t speed = Simulation.SpeedSetting;
    const Extended field = Simulation.FieldStrength;
    if (speed != speed_ || !(field == static_cast<Extended>(-voltage_)))
        return 0;
    const Extended timeStep = speed * TimeStepUnit;
    const std::int64_t emission = EmissionInterval(speed), drawing = DrawInterval(speed);
    const auto activeAfter = [emission](std::int64_t step) {
        return static_cast<int>(std::min<std::int64_t>(WaveFrontCount, 1 + step / emission));
    };
    if (steppedRun_->ActiveCount() != activeAfter(from))
        return 0;
    std::int64_t limit = from + maxSteps;
    if (ahead_->Target > 0)
        limit = std::min(limit, ahead_->Target);
    if (StopAfter > 0)
        limit = std::min(limit, StopAfter);

    if (!path_)
        path_ = std::make_unique<TSimulationState>();
    TWaveFront& path = path_->WaveFronts[1];
    ClearFpuErrors();
    // The last step up to which no point of any wave front in the pass is below the line.
    std::vector<bool> below{false};
    LaunchWaveFront(*path_, 1);
    std::int64_t to = 0;
    while (to < limit && activeAfter(to + 1) < WaveFrontCount) {
        MoveWaveFrontAlone(path, field, timeStep);
        below.push_back(BelowScreenLine(path));
        bool near = false;
        for (std::int64_t s = to + 1; s >= 1 && !near; s -= emission)
            near = below[static_cast<std::size_t>(s)];
        if (near)
            break;
        ++to;
    }
    // Retracing the path costs as much as the steps it spares: found spent once, it is not
    // retraced again in this run (every later slice would pay for it).
    if (to <= from + 1) {
        sharedPathOpen_ = false;
        return 0;
    }

    // Again, keeping what the drawings and the table need, and checking the table as it is.
    std::vector<TDrawnPosition> drawn;
    std::vector<TWaveFront> last(static_cast<std::size_t>(activeAfter(to)) + 1);
    LaunchWaveFront(*path_, 1);
    for (std::int64_t s = 1; s <= to; ++s) {
        MoveWaveFrontAlone(path, field, timeStep);
        if ((s - 1) % drawing == 0) {
            TDrawnPosition& position = drawn.emplace_back();
            for (int p = 0; p < 4; ++p) {
                position.X[static_cast<std::size_t>(p)] = path[p].X;
                position.Y[static_cast<std::size_t>(p)] = path[p].Y;
            }
        }
        path[0].Ticks = static_cast<std::int32_t>(s);
        if ((from - s) % emission == 0 && s <= from) {
            const int k = static_cast<int>((from - s) / emission) + 1;
            if (!SameMotion(Simulation.WaveFronts[k], path)) {
                sharedPathOpen_ = false;
                return 0;
            }
        }
        if ((to - s) % emission == 0)
            last[static_cast<std::size_t>((to - s) / emission) + 1] = path;
    }

    for (std::int64_t step = from + 1; step <= to; ++step) {
        const int passing = activeAfter(step - 1);
        for (int k = 1; k <= passing; ++k) {
            const std::int64_t ticks = step - 1 - (k - 1) * emission;
            if (ticks % drawing != 0)
                continue;
            TWaveFront& front = Simulation.WaveFronts[k];
            const TDrawnPosition& position = drawn[static_cast<std::size_t>(ticks / drawing)];
            for (int p = 0; p < 4; ++p) {
                front[p].X = position.X[static_cast<std::size_t>(p)];
                front[p].Y = position.Y[static_cast<std::size_t>(p)];
            }
            DrawWaveFront(k);
            ClearFpuErrors();
        }
        // The counts' events; the last step's end as the run ends it.
        if (step % emission == 0 || step == to) {
            const int active = activeAfter(step);
            if (step == to) {
                for (int k = 1; k <= active; ++k)
                    if (to - (k - 1) * emission >= 1) {
                        TWaveFront& front = Simulation.WaveFronts[k];
                        const TWaveFront& there = last[static_cast<std::size_t>(k)];
                        for (int p = 0; p < 4; ++p) {
                            const std::int32_t x = front[p].ScreenX, y = front[p].ScreenY;
                            front[p] = there[p];
                            front[p].ScreenX = x;
                            front[p].ScreenY = y;
                        }
                    }
                Simulation.TimeStep = timeStep;
                steppedRun_->JumpTo(to, active);
            }
            StepEnded(step, active);
        }
    }
    steps_ += to - from;
    // No wave is near the screen yet: the profile is empty, as a plain run's refreshes found it.
    if (ProfileWanted())
        RefreshFringes();
    return static_cast<int>(to - from);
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
    steppedVoltage_ = DefaultVoltage;
    picture_.Repaint();
    if (ProfileWanted())
        RefreshFringes();
}

void TSceneSession::SetFringesShown(bool shown)
{
    if (shown == fringesShown_)
        return;
    const bool wanted = ProfileWanted();
    fringesShown_ = shown;
    screenFaceChanged_ = true;
    if (!shown) {
        fringesChanged_ = true;
        return;
    }
    if (!wanted) {
        fringes_.Clear();
        RefreshFringes();
    }
}

void TSceneSession::SetElectronsShown(bool shown)
{
    if (shown == electronsShown_)
        return;
    const bool wanted = ProfileWanted();
    electronsShown_ = shown;
    screenFaceChanged_ = true;
    electronFlow_.Restart();
    if (shown && !wanted) {
        fringes_.Clear();
        RefreshFringes();
    }
}

std::int64_t TSceneSession::LandDueElectrons(std::int64_t nowMicroseconds)
{
    if (!electronsShown_ || !Running() || Paused()) {
        electronFlow_.Restart();
        return 0;
    }
    const std::int64_t due = electronFlow_.Due(nowMicroseconds);
    if (landing_.Empty())
        return 0;
    LandElectrons(due);
    return due;
}

void TSceneSession::LandElectronsNow(std::int64_t count)
{
    RefreshFringes();
    LandElectrons(count);
}

void TSceneSession::LandElectrons(std::int64_t count)
{
    if (landing_.Empty() || count <= 0)
        return;
    for (std::int64_t i = 0; i < count; ++i) {
        const TElectronScreen::THit hit = electrons_.LandOne(landing_, random_);
        if (OnElectronLanded)
            OnElectronLanded(electrons_.Count(), hit.Column, hit.Row);
    }
    screenFaceChanged_ = true;
}

void TSceneSession::ClearElectrons()
{
    electrons_.Clear();
    electronFlow_.Restart();
    screenFaceChanged_ = true;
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
    measurement_ = MeasureFringes(fringes_);
    landing_.Take(fringes_);
    NoteFringesChanged();
}

void TSceneSession::NoteFringesChanged()
{
    fringesChanged_ = true;
    // The face-on screen's words follow the caption too.
    if (ProfileWanted())
        screenFaceChanged_ = true;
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
    steppedVoltage_ = voltage_;
    runStep_ = Step;
    if (!screenReached_ &&
        screenArrival_.Test(Simulation.WaveFronts, ActiveCount, emissionInterval_.Current(Simulation.SpeedSetting))) {
        screenReached_ = true;
        if (OnScreenReached)
            OnScreenReached();
    }
    if (ahead_ && AheadReached(Step))
        EndAhead(true);
    if (ProfileWanted() && Step % TFringeProfile::RefreshSteps == 0)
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
