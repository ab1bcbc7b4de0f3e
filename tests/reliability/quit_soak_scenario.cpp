#include "tests/reliability/quit_soak_scenario.hpp"

#include "app/application.hpp"
#include "simulation/wave_fronts.hpp"
#include "tests/reliability/real_input.hpp"
#include "tests/support/ui_script.hpp"
#include "ui/form.hpp"

#include <QPushButton>
#include <QWindow>

#include <cstdio>
#include <optional>
#include <random>

namespace keilfeld::testing {

int RunQuitSoakScenario(int argc, char** argv, const std::string& name, std::uint64_t seed)
{
    const bool ende = name.rfind("ende", 0) == 0;
    const bool paused = name.find("paused") != std::string::npos;
    // The moment, in passes of the run's message processing: between two drawings of a pass,
    // at the end of a step, or in the hold after "Pause".
    std::mt19937_64 random(seed);
    const int passesBeforeQuit = std::uniform_int_distribution<int>(1, 6000)(random);
    const bool betweenDrawings = std::bernoulli_distribution(0.5)(random);
    const int passesHeld = std::uniform_int_distribution<int>(1, 400)(random);

    bool quitRequested = false;
    std::int64_t stepsSincePause = 0;
    std::optional<TRealInput> input;
    std::optional<TUiScript> script;
    bool runExecutingAtTheEnd = false;

    const int code = RunApplication(argc, argv, [&](TForm1& form) {
        QObject::connect(qApp, &QCoreApplication::aboutToQuit, &form,
                         [&] { runExecutingAtTheEnd = form.Simulation.RunExecuting; });
        input.emplace(form);
        script.emplace(form, TUiScript::TPace::EveryPass);
        auto click = [&](QWidget& control) {
            input->Advance(500);
            input->Click(control);
        };
        script->OnEveryStep([&](std::int64_t step, int) {
            ++stepsSincePause;
            if (quitRequested)
                std::printf("step %lld ended after the quit request\n", static_cast<long long>(step));
        });
        auto quit = [&, click] {
            // Where this pass of the run's message processing is: the one right after a step
            // ended, the run's hold, or the one before a wave front is drawn.
            const char* where = script->StepJustEnded()                         ? "at the end of a step"
                                : form.Simulation.Paused && stepsSincePause > 0 ? "while the run holds"
                                                                                : "between two drawings";
            std::printf("reached %s at step %lld, %s\n", name.c_str(), static_cast<long long>(script->Step()), where);
            std::fflush(stdout);
            quitRequested = true;
            if (ende)
                click(*form.Ende);
            else
                input->CloseFromWindowSystem();
        };

        script
            ->WaitUntil("the window on screen",
                        [&form] { return form.windowHandle() && form.windowHandle()->isExposed(); })
            .Then([&, click] {
                click(*form.Button6);
                click(*form.Button1);  // takes this pass until the run ends
            })
            .WaitPasses(passesBeforeQuit - 1);
        if (betweenDrawings)
            script->WaitUntil("a pass between two drawings", [&] { return !script->StepJustEnded(); });
        if (!paused) {
            script->Then(quit);
        } else {
            script
                ->Then([&, click] {
                    click(*form.Button3);
                    // Clicked in a step's last message processing, the run holds from here on.
                    stepsSincePause = script->StepJustEnded() ? 1 : 0;
                })
                .WaitPasses(passesHeld - 1)
                .Then([&, quit] {
                    if (!form.Simulation.Paused)
                        std::printf("not paused\n");
                    quit();
                });
        }
        script->Start(60000);
    });
    if (script && !script->Outcome().empty())
        std::printf("%s\n", script->Outcome().c_str());
    std::printf("main loop ended%s\n", runExecutingAtTheEnd ? " inside a run" : "");
    return code;
}

}  // namespace keilfeld::testing
