/*
 * Keeps two flags shared by the whole process; a restart request, however often repeated, stays
 * set until ClearRestartRequest or ResetRunControl drops it.
 */
#include "run_control.hpp"

namespace keilfeld {

namespace {
bool runExecuting = false;
bool restartRequested = false;
}  // namespace

bool RunExecuting() { return runExecuting; }
bool RestartRequested() { return restartRequested; }
void RequestRestart() { restartRequested = true; }

void ResetRunControl()
{
    runExecuting = false;
    restartRequested = false;
}

namespace detail {
void SetRunExecuting(bool executing) { runExecuting = executing; }
void ClearRestartRequest() { restartRequested = false; }
}  // namespace detail

}  // namespace keilfeld
