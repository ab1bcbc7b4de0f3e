#pragma once
// When no window-system platform can start (no display, an unreachable one, a platform plugin
// that fails), Qt ends the program with abort() after a long text of its own. The program says
// instead in one line which display it could not open, and exits with status 1.

#include <QtGlobal>

#include <optional>
#include <string>

namespace keilfeld {

// The settings that choose and reach a display; empty where the variable is not set.
struct TDisplaySettings {
    std::optional<std::string> Platform;  // QT_QPA_PLATFORM: a plugin name or a list of them
    std::optional<std::string> X;         // DISPLAY
    std::optional<std::string> Wayland;   // WAYLAND_DISPLAY
};

TDisplaySettings CurrentDisplaySettings();

// The one line (without newline) naming the display settings that failed.
std::string NoDisplayMessage(const TDisplaySettings& settings);

// Lives while the application object is created, which is when Qt starts its platform plugin.
// Qt's notes on the way (a plugin that fails before another one starts, as Qt falls back from
// Wayland to X) are dropped; only Qt's final, fatal message becomes the program's line.
class TPlatformStartGuard {
public:
    TPlatformStartGuard();
    ~TPlatformStartGuard();
    TPlatformStartGuard(const TPlatformStartGuard&) = delete;
    TPlatformStartGuard& operator=(const TPlatformStartGuard&) = delete;

private:
    QtMessageHandler previous_;
};

}  // namespace keilfeld
