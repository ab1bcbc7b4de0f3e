#pragma once
// How "Start" reaches a run that is already executing: instead of nesting a second run
// inside the first (one stack level per click), it asks the executing run to begin
// afresh at its own stack depth.

namespace keilfeld {

// True while RunSimulation executes.
bool RunExecuting();

// Set by a "Start" during a run; the run abandons its pass after the message processing
// in which it was set and begins again from the source.
bool RestartRequested();
void RequestRestart();

void ResetRunControl();

namespace detail {
void SetRunExecuting(bool executing);
void ClearRestartRequest();
}  // namespace detail

}  // namespace keilfeld
