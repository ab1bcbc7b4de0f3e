#pragma once
// When no window-system platform can start (no display, an unreachable one, a platform plugin
// that fails), Qt ends the program with abort() after a long text of its own. The program says
// instead in one line which display it could not open, and exits with status 1.

#include <QtGlobal>

#include <cstdio>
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
// Wayland to X) are dropped; only Qt's final, fatal message becomes the program's line. What
// the window-system libraries write to stderr themselves is held back meanwhile: passed on
// once a platform has started, dropped with Qt's text when none could.
class TPlatformStartGuard {
public:
    TPlatformStartGuard();
    ~TPlatformStartGuard();
    TPlatformStartGuard(const TPlatformStartGuard&) = delete;
    TPlatformStartGuard& operator=(const TPlatformStartGuard&) = delete;

    // Puts stderr back where it was; true when the held-back text should be passed on.
    void RestoreStandardError(bool passOn);

private:
    QtMessageHandler previous_;
    int savedStandardError_ = -1;  // the real stderr while it is held back
    std::FILE* heldBack_ = nullptr;
};

}  // namespace keilfeld
