#pragma once
// The real program, with a scripted user who ends it at a moment drawn from a seed: while
// its run steps, or while the run holds after "Pause", by closing the window or by "Ende".

#include <cstdint>
#include <string>

namespace keilfeld::testing {

// The quit scenarios by name: "close-running", "close-paused", "ende-running", "ende-paused".
// Prints "reached NAME at step S, WHERE" just before quitting, WHERE being "between two
// drawings", "at the end of a step" or "while the run holds"; "step S ended after the quit
// request" for every step that ends after it; and "main loop ended" when the program's
// entry returns. Returns the program's exit code; "Ende" ends the process itself.
int RunQuitSoakScenario(int argc, char** argv, const std::string& name, std::uint64_t seed);

}  // namespace keilfeld::testing
