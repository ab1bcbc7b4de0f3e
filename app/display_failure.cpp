#include "app/display_failure.hpp"

#include "app/shown_argument.hpp"

#include <cstdio>
#include <cstdlib>
#include <unistd.h>
#include <vector>

namespace keilfeld {

namespace {
// The guard that is starting the platform. Qt's message handler is a plain function, so this
// is the one way for it to reach the guard; there is only ever one.
TPlatformStartGuard* startingGuard = nullptr;

std::optional<std::string> Variable(const char* name)
{
    const char* value = std::getenv(name);
    if (!value || !*value)
        return std::nullopt;
    return value;
}

// Called while Qt starts its platform plugin. Its fatal message is the last word on a
// platform that could not start: the guard's line replaces it, and the program ends without
// the abort (and core dump) that would follow it.
void EndWithoutDisplay(QtMsgType type, const QMessageLogContext&, const QString&)
{
    if (type != QtFatalMsg)
        return;
    if (startingGuard)
        startingGuard->RestoreStandardError(false);
    std::fputs((NoDisplayMessage(CurrentDisplaySettings()) + "\n").c_str(), stderr);
    std::_Exit(1);
}
}  // namespace

TDisplaySettings CurrentDisplaySettings()
{
    return {Variable("QT_QPA_PLATFORM"), Variable("DISPLAY"), Variable("WAYLAND_DISPLAY")};
}

std::string NoDisplayMessage(const TDisplaySettings& settings)
{
    const std::string prefix = "keilfeld: cannot open a display (";
    std::vector<std::string> parts;
    bool usesX = true, usesWayland = true;
    if (settings.Platform) {
        usesX = settings.Platform->find("xcb") != std::string::npos;
        usesWayland = settings.Platform->find("wayland") != std::string::npos;
        parts.push_back("QT_QPA_PLATFORM " + ShownArgument(*settings.Platform));
        if (!usesX && !usesWayland)
            return "keilfeld: cannot start the display platform (" + parts.front() + ")";
    }
    std::vector<std::string> unset;
    const auto describe = [&](bool used, const char* name, const std::optional<std::string>& value) {
        if (!used)
            return;
        if (value)
            parts.push_back(std::string(name) + " " + ShownArgument(*value));
        else
            unset.push_back(name);
    };
    describe(usesX, "DISPLAY", settings.X);
    describe(usesWayland, "WAYLAND_DISPLAY", settings.Wayland);
    if (unset.size() == 2)
        parts.push_back(unset[0] + " and " + unset[1] + " not set");
    else if (unset.size() == 1)
        parts.push_back(unset[0] + " not set");

    std::string message = prefix;
    for (std::size_t i = 0; i < parts.size(); ++i)
        message += (i ? ", " : "") + parts[i];
    return message + ")";
}

TPlatformStartGuard::TPlatformStartGuard() : previous_(qInstallMessageHandler(EndWithoutDisplay))
{
    startingGuard = this;
    std::fflush(stderr);
    heldBack_ = std::tmpfile();
    if (heldBack_)
        savedStandardError_ = dup(STDERR_FILENO);
    if (savedStandardError_ >= 0)
        dup2(fileno(heldBack_), STDERR_FILENO);
}

TPlatformStartGuard::~TPlatformStartGuard()
{
    RestoreStandardError(true);
    startingGuard = nullptr;
    qInstallMessageHandler(previous_);
}

void TPlatformStartGuard::RestoreStandardError(bool passOn)
{
    if (savedStandardError_ >= 0) {
        std::fflush(stderr);
        dup2(savedStandardError_, STDERR_FILENO);
        close(savedStandardError_);
        savedStandardError_ = -1;
        if (passOn) {
            std::rewind(heldBack_);
            char buffer[4096];
            for (std::size_t n; (n = std::fread(buffer, 1, sizeof buffer, heldBack_)) > 0;)
                std::fwrite(buffer, 1, n, stderr);
        }
    }
    if (heldBack_)
        std::fclose(heldBack_);
    heldBack_ = nullptr;
}

}  // namespace keilfeld
