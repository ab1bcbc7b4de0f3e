#pragma once
// The simulation's clock: steps every active wave front through the wire's field, has
// them drawn at their cadence, emits and recycles wave fronts, and keeps the window
// responsive through the host's message processing.

#include "simulation/extended.hpp"
#include "simulation/wave_fronts.hpp"

#include <cstdint>

namespace keilfeld {

// What the run needs of the window. With a test or tool behind it, the loop runs headless.
class TRunHost {
public:
    virtual ~TRunHost() = default;
    // Erase and redraw wave front Index. The run has processed pending messages just before.
    virtual void DrawWaveFront(int Index) = 0;
    // The voltage bar's position, 0 to 8000.
    virtual int VoltagePosition() = 0;
    // The speed bar's position, 1 to 40.
    virtual int SpeedPosition() = 0;
    // Repaint the scene: removes every wave front drawn so far.
    virtual void RefreshPaintBox() = 0;
    // Dispatch every pending message; never waits.
    virtual void ProcessMessages() = 0;
    // While the run is paused: wait until a message comes, then dispatch what is pending. A
    // host without messages to wait for just processes them.
    virtual void WaitForMessages() { ProcessMessages(); }
    // Whether the next step goes without the pacing delay: a run taken ahead to a later step
    // takes the same steps, only sooner.
    virtual bool Unpaced() { return false; }

    // Observers for tools and tests; Step counts from 1 within a run (restarts begin at 1).
    // A drawing of wave front Index begins: its message processing comes next, then the drawing.
    virtual void DrawingBegins(std::int64_t /*Step*/, int /*Index*/) {}
    virtual void WaveFrontRecycled(std::int64_t /*Step*/, int /*Index*/) {}
    virtual void StepEnded(std::int64_t /*Step*/, int /*ActiveCount*/) {}
};

// Steps between two drawings of one wave front, and between two emission ticks, at the
// speed bar's position SpeedSetting; rounded half to even.
std::int64_t DrawInterval(std::int32_t SpeedSetting);
std::int64_t EmissionInterval(std::int32_t SpeedSetting);

// The busy-wait that paces the run: 300 - 3 * Count iterations of throw-away arithmetic.
// Returns the iterations carried out, so that tests can see the work done.
std::int32_t PacingDelay(std::int32_t Count);

struct TRunOptions {
    bool Pacing = true;  // headless tools step as fast as the arithmetic allows
};

// An interval as it follows from SpeedSetting, recomputed only when the setting has changed
// since the last use: the same value as computing it afresh, without a division per test.
class TCadence {
public:
    explicit TCadence(std::int64_t (*compute)(std::int32_t)) : compute_(compute) {}
    std::int64_t Current(std::int32_t speed)
    {
        if (speed != speed_ || value_ == 0) {
            value_ = compute_(speed);
            speed_ = speed;
        }
        return value_;
    }

private:
    std::int64_t (*compute_)(std::int32_t);
    std::int32_t speed_ = 0;
    std::int64_t value_ = 0;
};

// One run of the simulation State, broken into its start and its steps so that tools and
// benchmarks can drive it.
class TSimulationRun {
public:
    TSimulationRun(TSimulationState& State, TRunHost& host, TRunOptions options = {});

    // Launches all wave fronts, refreshes the scene, reads voltage and speed, one active.
    void Begin();
    // One step, message processing and hold included. False once Stopped ends the run.
    bool Step();

    std::int32_t ActiveCount() const { return activeCount_; }
    // The run's own counters after its caller has put the table where step Step leaves it.
    void JumpTo(std::int64_t Step, std::int32_t ActiveCount)
    {
        step_ = Step;
        activeCount_ = ActiveCount;
    }

private:
    void MoveWaveFront(int index);
    bool Draw(int index);
    bool Pass();
    bool RestartIfRequested();

    TSimulationState& state_;
    TRunHost& host_;
    TRunOptions options_;
    TCadence drawInterval_{DrawInterval};
    TCadence emissionInterval_{EmissionInterval};
    std::int32_t activeCount_ = 1;
    std::int64_t step_ = 0;
};

// One wave front moved by one step as the run moves each, faults raised.
void MoveWaveFrontAlone(TWaveFront& Front, Extended FieldStrength, Extended TimeStep);

// The run of a click on "Start", after its preamble: returns when Stopped ends it.
void RunSimulation(TSimulationState& State, TRunHost& host, TRunOptions options = {});

// "Start": runs the simulation, or, when a run is already executing, asks it to restart.
void StartOrRestartSimulation(TSimulationState& State, TRunHost& host, TRunOptions options = {});

}  // namespace keilfeld
