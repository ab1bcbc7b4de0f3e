/*
 * Runs the real application with a scripted user who brings it to a named state and then quits it.
 * The scenario's name alone picks the path: whether a run is started, whether it is then paused,
 * and whether the end comes from the Ende button or from closing the window. The callback given to
 * RunApplication queues the steps on the form in that order and starts the script last.
 */
#include "tests/app/quit_scenarios.hpp"

#include "app/application.hpp"
#include "simulation/wave_fronts.hpp"
#include "tests/support/ui_script.hpp"
#include "ui/form.hpp"

#include <QGuiApplication>
#include <QPixmap>
#include <QPushButton>
#include <QScreen>
#include <QTest>

#include <cstdio>
#include <optional>

namespace keilfeld::testing {

namespace {
// As with --zoom 100%: the window at its stored size, which the screenshots are checked against.
const TStartOptions OneToOne{.Zoom = 1.0};

void Reached(const char* state)
{
    // Flushed at once, since stdout to a pipe is buffered and a crash while quitting would lose
    // the line.
    std::printf("reached %s\n", state);
    std::fflush(stdout);
}
}  // namespace

int RunQuitScenario(int argc, char** argv, const std::string& name, const std::string& screenshotPrefix)
{
    const bool ende = name.rfind("ende", 0) == 0;
    const bool running = name.find("running") != std::string::npos;
    const bool paused = name.find("paused") != std::string::npos;
    // Empty until the form exists, and declared out here so that the script outlives the callback
    // that fills it.
    std::optional<TUiScript> script;
    bool runExecutingAtTheEnd = false;

    const int code = RunApplication(
        argc, argv,
        [&](TForm1& form) {
            // Notes at the moment of quitting whether a run is still on the stack; after
            // RunApplication returns it would be too late to ask.
            QObject::connect(qApp, &QCoreApplication::aboutToQuit, &form,
                             [&] { runExecutingAtTheEnd = form.Simulation.RunExecuting; });
            script.emplace(form);
            auto click = [](QWidget* w) { QTest::mouseClick(w, Qt::LeftButton); };
            auto grab = [&form](const std::string& path) {
                form.screen()->grabWindow(form.winId()).save(QString::fromStdString(path));
            };
            script->WaitUntil("the window on screen", [&form] { return form.isVisible(); });
            // Counts its own calls, so it holds from the 31st on and gives the window time to
            // paint before the grab.
            if (!screenshotPrefix.empty())
                script->WaitUntil("the window painted", [n = 0]() mutable { return ++n > 30; })
                    .Then([grab, screenshotPrefix] { grab(screenshotPrefix + "-start.png"); });
            script->Then([&form, click] { click(form.Button6); });
            if (!screenshotPrefix.empty())
                script->WaitUntil("the scene painted", [n = 0]() mutable { return ++n > 30; })
                    .Then([grab, screenshotPrefix] { grab(screenshotPrefix + "-scene.png"); });
            if (running || paused) {
                script->Then([&form, click] { click(form.Button1); }).WaitUntil("the run steps", [&form] {
                    return form.Simulation.WaveFronts[1][0].Ticks > 100;
                });
            }
            if (paused)
                script->Then([&form, click] { click(form.Button3); }).WaitUntil("the run holds", [&form] {
                    return form.Simulation.Paused;
                });
            script->Then([&form, click, ende, name] {
                Reached(name.c_str());
                if (ende)
                    click(form.Ende);
                else
                    form.close();
            });
            script->Start(30000);
        },
        OneToOne);
    // Reached only when RunApplication returns, which the tests use to tell closing from "Ende".
    std::printf("main loop ended%s\n", runExecutingAtTheEnd ? " inside a run" : "");
    return code;
}

}  // namespace keilfeld::testing
