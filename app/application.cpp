#include "app/application.hpp"

#include "app/command_line.hpp"
#include "app/display_failure.hpp"
#include "app/window_icon.hpp"
#include "simulation/fpu_errors.hpp"
#include "ui/form.hpp"

#include <QApplication>
#include <QSessionManager>

#include <cstdio>
#include <optional>
#include <string>
#include <vector>

namespace keilfeld {

int RunApplication(int argc, char** argv, const std::function<void(TForm1&)>& beforeMainLoop,
                   const TStartOptions& options)
{
    InitFloatingPointEnvironment();
    // The launcher's name: on Wayland it is the window's application id, and desktops find
    // the launcher (and its icon) for a running window by it.
    QGuiApplication::setDesktopFileName(KEILFELD_APP_ID);
    std::optional<QApplication> application;
    {
        TPlatformStartGuard noDisplayEndsHere;
        application.emplace(argc, argv);
    }
    // Qt has taken its own arguments out of argv; what is left and not ours is a mistyped
    // option, which would otherwise go unnoticed.
    const std::vector<std::string> leftByQt(argv + 1, argv + argc);
    if (const std::string warning = UnknownOptionsWarning(UnknownOptions(leftByQt)); !warning.empty())
        std::fprintf(stderr, "%s\n", warning.c_str());
    // The window ends the program itself: closing it ends the main loop, after a run in
    // progress has completed its step.
    QApplication::setQuitOnLastWindowClosed(false);
    // Built into the program, so the window shows it when run from the build tree too.
    QApplication::setWindowIcon(ProgramIcon());

    TForm1 form;
    // Logging off asks the same question as closing the window, and never refuses.
    QObject::connect(&*application, &QGuiApplication::commitDataRequest, &form, [&form](QSessionManager&) {
        bool canClose = true;
        form.FormCloseQuery(&form, canClose);
        QCoreApplication::exit(0);
    });
    form.WindowZoom.KeepOnScreen();
    if (const std::string warning = ApplyStartOptions(form, options); !warning.empty())
        std::fprintf(stderr, "%s\n", warning.c_str());
    // Not every window manager (nor a bare X server) activates a new window by itself.
    form.activateWindow();
    if (beforeMainLoop)
        beforeMainLoop(form);
    application->exec();
    return 0;
}

}  // namespace keilfeld
