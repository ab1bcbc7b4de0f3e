#pragma once
// The program run as a separate process with a scripted user: the ways it can be ended.

#include <string>

namespace keilfeld::testing {

// Runs the real program (its own main loop) with the named scenario and returns its exit
// code. Prints "reached <state>" when the scenario is about to quit, and "main loop ended"
// when the program's entry returns normally. With a screenshotPrefix, grabs the window as
// it starts (PREFIX-start.png) and once the info panel is dismissed (PREFIX-scene.png).
int RunQuitScenario(int argc, char** argv, const std::string& name, const std::string& screenshotPrefix);

}  // namespace keilfeld::testing
