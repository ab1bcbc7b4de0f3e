#include "quit_soak_scenario.hpp"

#include "application.hpp"
#include "form.hpp"
#include "main_loop_ticker.hpp"
#include "real_input.hpp"
#include "run_control.hpp"
#include "wave_fronts.hpp"

#include <QPushButton>
#include <QWindow>

#include <cstdio>
#include <optional>
#include <random>
#include <utility>

namespace keilfeld::testing {

int RunQuitSoakScenario(int argc, char** argv, const std::string& name, std::uint64_t seed)
{
    const bool ende = name.rfind("ende", 0) == 0;
    const bool paused = name.find("paused") != std::string::npos;
    // The moment, in passes of the run's message processing: between two drawings of a pass,
    // at the end of a step, or in the hold after "Pause".
    std::mt19937_64 random(seed);
    int passesBeforeQuit = std::uniform_int_distribution<int>(1, 6000)(random);
    const bool betweenDrawings = std::bernoulli_distribution(0.5)(random);
    int passesHeld = std::uniform_int_distribution<int>(1, 400)(random);

    enum class TPhase { AwaitWindow, Running, Holding, Quitting };
    TPhase phase = TPhase::AwaitWindow;
    bool quitRequested = false;
    bool stepJustEnded = false;
    std::int64_t lastStep = 0, stepsSincePause = 0;
    std::optional<TRealInput> input;

    const int code = RunApplication(argc, argv, [&](TForm1& form) {
        input.emplace(form);
        auto click = [&](QWidget& control) {
            input->Advance(500);
            input->Click(control);
        };
        form.StepObserver = [&](std::int64_t step) {
            lastStep = step;
            stepJustEnded = true;
            ++stepsSincePause;
            if (quitRequested)
                std::printf("step %lld ended after the quit request\n", static_cast<long long>(step));
        };
        // Owned by the window, so it goes with it when the main loop has ended.
        auto* ticker = new TTicker([&, click] {
            // Where this pass of the run's message processing is: the one right after a step
            // ended, the run's hold, or the one before a wave front is drawn.
            const bool endOfStep = std::exchange(stepJustEnded, false);
            const bool holding = Paused && stepsSincePause > 0;
            const char* where = endOfStep ? "at the end of a step" : holding ? "while the run holds" : "between two drawings";
            switch (phase) {
            case TPhase::AwaitWindow:
                if (!form.windowHandle() || !form.windowHandle()->isExposed())
                    return;
                click(*form.Button6);
                phase = TPhase::Running;
                click(*form.Button1);  // takes this pass until the run ends
                return;
            case TPhase::Running:
                if (--passesBeforeQuit > 0 || (betweenDrawings && endOfStep))
                    return;
                if (paused) {
                    click(*form.Button3);
                    // Clicked in a step's last message processing, the run holds from here on.
                    stepsSincePause = endOfStep ? 1 : 0;
                    phase = TPhase::Holding;
                    return;
                }
                break;
            case TPhase::Holding:
                if (--passesHeld > 0)
                    return;
                if (!Paused)
                    std::printf("not paused\n");
                break;
            case TPhase::Quitting: return;
            }
            phase = TPhase::Quitting;
            std::printf("reached %s at step %lld, %s\n", name.c_str(), static_cast<long long>(lastStep), where);
            std::fflush(stdout);
            quitRequested = true;
            if (ende) {
                click(*form.Ende);
            } else {
                input->CloseFromWindowSystem();
            }
        });
        ticker->setParent(&form);
        ticker->Start();
    });
    std::printf("main loop ended%s\n", RunExecuting() ? " inside a run" : "");
    return code;
}

}  // namespace keilfeld::testing
