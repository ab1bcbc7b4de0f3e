/*
 * Answers the run loop's calls from plain fields and passes the others to std::function hooks,
 * testing each first because calling an empty one throws.
 */
#include "simulation/headless_run.hpp"

namespace keilfeld {

void THeadlessRun::DrawWaveFront(int Index)
{
    if (Draw)
        Draw(Index);
}

int THeadlessRun::VoltagePosition() { return Voltage; }

int THeadlessRun::SpeedPosition() { return Speed; }

void THeadlessRun::RefreshPaintBox()
{
    if (Repaint)
        Repaint();
}

void THeadlessRun::ProcessMessages()
{
    if (Messages)
        Messages();
}

void THeadlessRun::DrawingBegins(std::int64_t Step, int Index)
{
    if (OnDrawingBegins)
        OnDrawingBegins(Step, Index);
}

void THeadlessRun::WaveFrontRecycled(std::int64_t Step, int Index)
{
    if (OnRecycled)
        OnRecycled(Step, Index);
}

void THeadlessRun::StepEnded(std::int64_t Step, int ActiveCount)
{
    if (OnStepEnded)
        OnStepEnded(Step, ActiveCount);
    // With StopAfter 3, step 3 sets Stopped; the loop reads it only after one more
    // ProcessMessages.
    if (StopAfter > 0 && Step >= StopAfter)
        Simulation.Stopped = true;
}

}  // namespace keilfeld
