#include "application.hpp"

#include "form.hpp"
#include "fpu_errors.hpp"

#include <QApplication>
#include <QSessionManager>

namespace keilfeld {

int RunApplication(int argc, char** argv, const std::function<void(TForm1&)>& beforeMainLoop)
{
    InitFloatingPointEnvironment();
    QApplication application(argc, argv);
    // The window ends the program itself: closing it ends the main loop, after a run in
    // progress has completed its step.
    QApplication::setQuitOnLastWindowClosed(false);

    TForm1 form;
    // Logging off asks the same question as closing the window, and never refuses.
    QObject::connect(&application, &QGuiApplication::commitDataRequest, &form, [&form](QSessionManager&) {
        bool canClose = true;
        form.FormCloseQuery(&form, canClose);
        QCoreApplication::exit(0);
    });
    form.KeepOnScreen();
    form.showMaximized();
    // Not every window manager (nor a bare X server) activates a new window by itself.
    form.activateWindow();
    if (beforeMainLoop)
        beforeMainLoop(form);
    application.exec();
    return 0;
}

}  // namespace keilfeld
