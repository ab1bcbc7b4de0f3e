#pragma once
// What the command line asks of the window as it first appears.

#include "texts/settings.hpp"

#include <optional>

namespace keilfeld {

struct TStartOptions {
    std::optional<double> Zoom;  // a factor from MinStartZoom to MaxStartZoom, 1 = 100 %
    bool ZoomFit = false;        // as large as the screen allows
    bool FullScreen = false;     // the whole screen, for a projector
    // The control panel's settings, and a step count the first run holds at.
    TSettings Settings{};
};

constexpr double MinStartZoom = 0.5;
constexpr double MaxStartZoom = 4.0;

}  // namespace keilfeld
