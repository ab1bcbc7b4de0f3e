#include "simulation/run_loop.hpp"

#include "simulation/exact_constants.hpp"
#include "simulation/fpu_errors.hpp"
#include "simulation/motion_arithmetic.hpp"
#include "simulation/vector_state.hpp"
#include "simulation/wave_fronts.hpp"

#include <climits>
#include <cmath>
#include <tuple>

namespace keilfeld {

namespace {
// Constants in the formats the loop has always used them in.
constexpr float WireY = 100.0f;
constexpr float DrawNumerator = 4500.0f;
constexpr float EmissionNumerator = 45000.0f;
constexpr float LeavingThreshold = -417.0f;
constexpr std::int32_t PacingBase = 300;
constexpr std::int32_t PacingPerWaveFront = 3;
// The delay's arithmetic is thrown away and only paces the run, so it uses the platform's
// own wide type: long double where that is the x87 format, double elsewhere.
#if KEILFELD_PORTABLE_EXTENDED
using PacingReal = double;
#else
using PacingReal = long double;
#endif
constexpr PacingReal PacingSineFactor = 3.14L;
constexpr float PacingCosineDivisor = 100.0f;

std::int64_t Cadence(float numerator, std::int32_t speed)
{
    const std::int64_t interval = RoundToInt64(static_cast<Extended>(numerator) / speed);
    if (interval == 0) [[unlikely]]
        throw EDivisionByZero();
    return interval;
}

// Ticks mod interval = 0, on the 32-bit count widened to 64 bits. Every interval the speed
// bar can give fits in 32 bits, and then the narrower (much cheaper) division gives the same
// remainder.
bool IsMultipleOf(std::int32_t ticks, std::int64_t interval)
{
    if (interval > 0 && interval <= INT32_MAX) [[likely]]
        return ticks % static_cast<std::int32_t>(interval) == 0;
    return static_cast<std::int64_t>(ticks) % interval == 0;
}

std::int32_t& EmissionClock(TSimulationState& state) { return state.WaveFronts[1][0].Ticks; }

// The motion of N points in one time step, each formula for all N before the next one: the
// points move independently, and their operations standing side by side are overlapped by
// the processor. The offset from the wire and the distance squared are each computed once, as
// computing them again gives the same values and flags.
template <std::size_t N, class Arithmetic>
[[gnu::always_inline]] inline void MovePoints(TWavePoint* p, Arithmetic& a, Extended FieldStrength, Extended TimeStep)
{
    Extended dy[N], d[N];
    for (std::size_t k = 0; k < N; ++k)
        dy[k] = a.Subtract(p[k].Y, WireY);
    for (std::size_t k = 0; k < N; ++k)
        d[k] = a.Root(a.Add(a.Multiply(p[k].X, p[k].X), a.Multiply(dy[k], dy[k])));
    for (std::size_t k = 0; k < N; ++k) {
        const Extended dd = a.Multiply(d[k], d[k]);
        p[k].AX = a.Divide(a.Multiply(FieldStrength, p[k].X), dd);
        p[k].AY = a.Divide(a.Multiply(dy[k], FieldStrength), dd);
    }
    for (std::size_t k = 0; k < N; ++k) {
        p[k].VX = a.Add(a.Multiply(p[k].AX, TimeStep), p[k].VX);
        p[k].VY = a.Add(a.Multiply(p[k].AY, TimeStep), p[k].VY);
    }
    for (std::size_t k = 0; k < N; ++k) {
        p[k].X = a.Add(a.Multiply(p[k].VX, TimeStep), p[k].X);
        p[k].Y = a.Add(a.Multiply(p[k].VY, TimeStep), p[k].Y);
    }
}

#if KEILFELD_PORTABLE_EXTENDED
// The points moved side by side on the fast path: four where the processor has the registers to
// overlap their operations; one by one in WebAssembly, whose compiled code would keep four
// points' values in memory rather than in registers.
#if defined(__wasm__)
constexpr std::size_t PointsSideBySide = 1;
#else
constexpr std::size_t PointsSideBySide = 4;
#endif
#endif

// The field and the time step are the state's as the wave front is moved: a handler may have
// changed the field since the pass began.
void MoveWaveFrontPoints(std::array<TWavePoint, 4>& points, Extended FieldStrength, Extended TimeStep)
{
    TFullArithmetic full;
#if KEILFELD_PORTABLE_EXTENDED
    // Mostly every value is normal: then the points move without a test per operation, and
    // are put back as they were and moved again with the full arithmetic if any result was
    // not normal. Only the values the motion writes are kept aside: copying the whole points
    // there and back cost more.
    bool normal = FieldStrength.IsNormal() && TimeStep.IsNormal();
    for (const TWavePoint& p : points)
        normal = normal && p.X.IsNormal() && p.Y.IsNormal() && p.VX.IsNormal() && p.VY.IsNormal();
    if (normal) [[likely]] {
        struct TMotion {
            Extended AX, AY, VX, VY, X, Y;
        };
        std::array<TMotion, 4> before;
        for (std::size_t k = 0; k < points.size(); ++k)
            before[k] = {points[k].AX, points[k].AY, points[k].VX, points[k].VY, points[k].X, points[k].Y};
        TNormalArithmetic normalArithmetic;
        for (std::size_t k = 0; k < points.size(); k += PointsSideBySide)
            MovePoints<PointsSideBySide>(&points[k], normalArithmetic, FieldStrength, TimeStep);
        if (normalArithmetic.Complete) [[likely]]
            return;
        for (std::size_t k = 0; k < points.size(); ++k) {
            TWavePoint& p = points[k];
            std::tie(p.AX, p.AY, p.VX, p.VY, p.X, p.Y) =
                std::tie(before[k].AX, before[k].AY, before[k].VX, before[k].VY, before[k].X, before[k].Y);
        }
    }
    MovePoints<4>(points.data(), full, FieldStrength, TimeStep);
#else
    // The x87 register stack holds one point's values; more at once would spill them.
    for (TWavePoint& p : points)
        MovePoints<1>(&p, full, FieldStrength, TimeStep);
#endif
}

// Signed counters wrap like the processor's, without undefined behaviour.
std::int32_t Incremented(std::int32_t value)
{
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(value) + 1u);
}

class TRunExecutingGuard {
public:
    explicit TRunExecutingGuard(TSimulationState& state) : state_(state) { state_.RunExecuting = true; }
    ~TRunExecutingGuard()
    {
        state_.RunExecuting = false;
        state_.RestartRequested = false;
    }
    TRunExecutingGuard(const TRunExecutingGuard&) = delete;
    TRunExecutingGuard& operator=(const TRunExecutingGuard&) = delete;

private:
    TSimulationState& state_;
};
}  // namespace

std::int64_t DrawInterval(std::int32_t SpeedSetting) { return Cadence(DrawNumerator, SpeedSetting); }
std::int64_t EmissionInterval(std::int32_t SpeedSetting) { return Cadence(EmissionNumerator, SpeedSetting); }

std::int32_t PacingDelay(std::int32_t Count)
{
    const std::int32_t r = PacingBase - PacingPerWaveFront * Count;
    if (r <= 0)
        return 0;
    // Read afresh in every iteration, so the delay's arithmetic cannot be hoisted out of its loop.
    volatile std::int32_t input = Count;
    [[maybe_unused]] volatile PacingReal sink = 0;
    for (std::int32_t i = 0; i < r; ++i) {
        const PacingReal count = input;
        const PacingReal wave = std::sin(count * PacingSineFactor) * std::cos(count / PacingCosineDivisor);
        sink = std::sqrt(wave * wave);
    }
    return r;
}

void MoveWaveFrontAlone(TWaveFront& Front, Extended FieldStrength, Extended TimeStep)
{
    MoveWaveFrontPoints(Front.Points, FieldStrength, TimeStep);
    RaisePendingFpuError();
}

TSimulationRun::TSimulationRun(TSimulationState& State, TRunHost& host, TRunOptions options)
    : state_(State),
      host_(host),
      options_(options)
{
}

void TSimulationRun::Begin()
{
    state_.RestartRequested = false;
    for (int k = 1; k <= WaveFrontCount; ++k)
        LaunchWaveFront(state_, k);
    host_.RefreshPaintBox();
    state_.FieldStrength = static_cast<Extended>(-host_.VoltagePosition());
    // The speed comes the way the voltage does; the window's handlers have set it already.
    state_.SpeedSetting = host_.SpeedPosition();
    activeCount_ = 1;
    step_ = 0;
}

bool TSimulationRun::RestartIfRequested()
{
    if (!state_.RestartRequested)
        return false;
    Begin();
    return true;
}

void TSimulationRun::MoveWaveFront(int index)
{
    MoveWaveFrontPoints(state_.WaveFronts[index].Points, state_.FieldStrength, state_.TimeStep);
    // Reading the status word waits for the arithmetic before it, so it is read once per
    // wave front rather than once per point: a fault still stops the run before this wave
    // front is drawn or tested.
    RaisePendingFpuError();
}

// A drawing begins with the window's message processing, so that handlers run between two
// wave fronts of a pass; a "Start" among them abandons the pass before anything more is
// drawn. False when it did.
bool TSimulationRun::Draw(int index)
{
    host_.DrawingBegins(step_, index);
    host_.ProcessMessages();
    if (RestartIfRequested())
        return false;
    host_.DrawWaveFront(index);
    // Flags that the handlers and the drawing left are no fault of the next wave front's move.
    ClearFpuErrors();
    return true;
}

// The pass over wave fronts 1..n; false when a restart cut it short.
bool TSimulationRun::Pass()
{
    const std::int32_t n = activeCount_;
    ClearFpuErrors();
    for (std::int32_t i = 1; i <= n; ++i) {
        TWavePoint& head = state_.WaveFronts[i][0];
        MoveWaveFront(i);
        if (IsMultipleOf(head.Ticks, drawInterval_.Current(state_.SpeedSetting)) && !Draw(i))
            return false;
        head.Ticks = Incremented(head.Ticks);
        if (head.Y < LeavingThreshold &&
            IsMultipleOf(EmissionClock(state_), emissionInterval_.Current(state_.SpeedSetting))) {
            LaunchWaveFront(state_, i);
            --activeCount_;
            host_.WaveFrontRecycled(step_, i);
        }
    }
    return true;
}

bool TSimulationRun::Step()
{
    CleanUpperVectorHalves();
    ++step_;
    state_.TimeStep = state_.SpeedSetting * TimeStepUnit;
    if (options_.Pacing && !host_.Unpaced())
        PacingDelay(activeCount_);
    if (!Pass())
        return true;

    // End-of-step test. The table has 120 entries, so the count stops there.
    if (IsMultipleOf(EmissionClock(state_), emissionInterval_.Current(state_.SpeedSetting)) &&
        activeCount_ < WaveFrontCount)
        ++activeCount_;
    host_.StepEnded(step_, activeCount_);

    host_.ProcessMessages();
    if (RestartIfRequested())
        return true;
    // Held without using the processor: only a message (a click, a key, a timer) can end it.
    while (state_.Paused) {
        host_.WaitForMessages();
        if (RestartIfRequested())
            return true;
    }
    return !state_.Stopped;
}

void RunSimulation(TSimulationState& State, TRunHost& host, TRunOptions options)
{
    TRunExecutingGuard executing(State);
    TSimulationRun run(State, host, options);
    run.Begin();
    while (run.Step()) {
    }
}

void StartOrRestartSimulation(TSimulationState& State, TRunHost& host, TRunOptions options)
{
    if (State.RunExecuting) {
        State.RestartRequested = true;
        return;
    }
    RunSimulation(State, host, options);
}

}  // namespace keilfeld
