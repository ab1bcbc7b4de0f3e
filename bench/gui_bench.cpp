// The window against the core: the real form in a real window (a private X server) runs a
// fixed number of steps at the default settings; the same steps also run headless with the
// same pacing and the same drawing onto an off-screen surface. The two alternate, headless
// first and last, and each window run's step rate is divided by the mean rate of the
// headless runs on either side of it. The same is measured again at fit zoom on a 1920x1080
// screen, in a child process with a server of that size. Besides: start-up against the
// running server (in child processes), what an idle and a paused window cost the processor,
// how long a drawing and a click on "Pause" take to reach the screen, and how long "Vorlauf"
// takes a new run to the screen.
//
//   keilfeld-gui-bench [--steps N] [--pairs N] [--fit-pairs N] [--fringe-pairs N]   all of it
//   keilfeld-gui-bench --fit-zoom [...]          ratio and screen updates at fit zoom only
//   keilfeld-gui-bench --minute                  one minute of running; peak memory
//   keilfeld-gui-bench --startup                 on DISPLAY: seconds to the first painted window
//   keilfeld-gui-bench --vorlauf                 "Vorlauf" from no run to the screen only
//   keilfeld-gui-bench --electrons               from the screen on, 10,000 electrons a second against none

#include "bench/bench_runs.hpp"
#include "simulation/fpu_errors.hpp"
#include "simulation/run_loop.hpp"
#include "simulation/wave_fronts.hpp"
#include "tests/support/child_process.hpp"
#include "tests/support/xvfb_server.hpp"
#include "ui/form.hpp"

#include <QApplication>
#include <QCheckBox>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QPushButton>
#include <QScreen>
#include <QTimer>

#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <fstream>
#include <functional>
#include <string>
#include <sys/resource.h>
#include <unistd.h>
#include <vector>

namespace {
using namespace keilfeld;
using namespace keilfeld::bench;

// Seconds since this process was started by the kernel.
double SecondsSinceProcessStart()
{
    std::ifstream stat("/proc/self/stat");
    std::string field;
    for (int i = 1; i <= 22 && stat >> field; ++i) {
    }
    const double startTicks = std::stod(field);
    timespec now{};
    clock_gettime(CLOCK_BOOTTIME, &now);
    return now.tv_sec + now.tv_nsec * 1e-9 - startTicks / static_cast<double>(sysconf(_SC_CLK_TCK));
}

// The processor time and the voluntary context switches (each one a wait the process woke
// from) of the whole process, and the main thread's time from the scheduler's own account.
struct TProcessorUse {
    double Seconds = 0, MainThreadSeconds = 0;
    long Switches = 0;
};

TProcessorUse ProcessorUse()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    TProcessorUse use;
    use.Seconds =
        usage.ru_utime.tv_sec + usage.ru_stime.tv_sec + (usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) * 1e-6;
    use.Switches = usage.ru_nvcsw;
    std::ifstream schedstat("/proc/self/schedstat");
    double nanoseconds = 0;
    if (schedstat >> nanoseconds)
        use.MainThreadSeconds = nanoseconds * 1e-9;
    return use;
}

// Prints "<what>: X % of a core" and "<what> wake-ups per second: Y" for the seconds
// from now on, spent in Qt's event loop (idle) or wherever the caller is (a paused run).
class TQuietMeasurement {
public:
    void Begin()
    {
        before_ = ProcessorUse();
        clock_.start();
    }
    void End(const char* what)
    {
        const TProcessorUse after = ProcessorUse();
        const double seconds = clock_.nsecsElapsed() * 1e-9;
        std::printf("%s: %.2f %% of a core (main thread %.2f %%; over %.1f s)\n", what,
                    100 * (after.Seconds - before_.Seconds) / seconds,
                    100 * (after.MainThreadSeconds - before_.MainThreadSeconds) / seconds, seconds);
        std::printf("%s wake-ups per second: %.1f (voluntary context switches of the process)\n", what,
                    (after.Switches - before_.Switches) / seconds);
        std::fflush(stdout);
    }

private:
    TProcessorUse before_;
    QElapsedTimer clock_;
};

// A coarse timer may end up to 5 % early: six seconds are at least five and a half.
constexpr int QuietMilliseconds = 6000;

void IdleFigures()
{
    // Settled first: the first paints and the focus are done.
    QEventLoop settle;
    QTimer::singleShot(1000, &settle, &QEventLoop::quit);
    settle.exec();
    TQuietMeasurement measurement;
    QEventLoop loop;
    QTimer::singleShot(QuietMilliseconds, &loop, &QEventLoop::quit);
    measurement.Begin();
    loop.exec();
    measurement.End("idle");
}

// A run paused by "Pause" after its first steps, measured from half a second into the hold
// (the last frame shown) for six seconds, then ended.
void PausedFigures(TForm1& form)
{
    TQuietMeasurement measurement;
    form.RunHost.OnStepEnded = [&](std::int64_t step, int) {
        if (step != 3000)
            return;
        form.Button3->click();
        QTimer::singleShot(500, &form, [&] { measurement.Begin(); });
        QTimer::singleShot(500 + QuietMilliseconds, &form, [&] {
            measurement.End("paused");
            form.Simulation.Paused = false;
            form.Simulation.Stopped = true;
        });
    };
    form.Button1->click();
    form.RunHost.OnStepEnded = nullptr;
}

// "Vorlauf" with no run, as a user clicks it at the defaults: from the click to the end of the
// step that brings the run's first wave to the screen, each run ended there.
void VorlaufFigures(TForm1& form, int runs)
{
    std::vector<double> seconds;
    std::int64_t step = 0;
    const std::function<void()> greys = form.Session.OnScreenReached;
    QElapsedTimer clock;
    form.Session.OnScreenReached = [&] {
        seconds.push_back(clock.nsecsElapsed() * 1e-9);
        step = form.Session.RunStep();
        greys();
        form.Simulation.Stopped = true;
    };
    for (int i = 0; i < runs; ++i) {
        // A run that has ended takes "Vorlauf" again, as a new start would.
        form.Button7->setEnabled(true);
        clock.start();
        form.Button7->click();
    }
    form.Session.OnScreenReached = greys;
    std::printf("\"Vorlauf\" from no run to the first wave at the screen, voltage 5000, speed 20 (median of %d): "
                "%.2f s (%.2f to %.2f), at the end of step %lld\n",
                runs, Median(seconds), Percentile(seconds, 0), Percentile(seconds, 1), static_cast<long long>(step));
    std::fflush(stdout);
}

// The window's step rate from the first wave at the screen on, with 10,000 electrons a second
// arriving against none, the two alternating. Both with the intensity shown, so that the
// window's layout (and with it the scene's zoom) is the same in both.
void ElectronFigures(TForm1& form, int pairs, std::int64_t steps)
{
    std::vector<double> ratios;
    std::uint64_t landed = 0;
    const std::function<void()> greys = form.Session.OnScreenReached;
    if (!form.CheckBox3->isChecked())
        form.CheckBox3->click();
    form.Session.ElectronFlow().SetPosition(TElectronFlow::MaxPosition);
    for (int pair = 0; pair < pairs; ++pair) {
        double rates[2] = {};
        for (const bool electrons : {false, true}) {
            if (form.CheckBox5->isChecked() != electrons)
                form.CheckBox5->click();
            std::int64_t from = -1;
            double seconds = 0;
            QElapsedTimer clock;
            form.Session.OnScreenReached = [&] {
                greys();
                from = form.Session.RunStep();
                clock.start();
            };
            form.RunHost.OnStepEnded = [&](std::int64_t step, int) {
                if (from >= 0 && step >= from + steps) {
                    seconds = clock.nsecsElapsed() * 1e-9;
                    form.Simulation.Stopped = true;
                }
            };
            form.Button7->setEnabled(true);
            form.Button7->click();
            rates[electrons ? 1 : 0] = steps / seconds;
            if (electrons)
                landed += form.Session.Electrons().Count();
        }
        ratios.push_back(rates[1] / rates[0]);
        std::printf("electrons pair %d: %.0f steps/s without, %.0f with 10,000 a second\n", pair + 1, rates[0],
                    rates[1]);
        std::fflush(stdout);
    }
    form.RunHost.OnStepEnded = nullptr;
    form.Session.OnScreenReached = greys;
    form.CheckBox5->click();
    form.CheckBox3->click();
    std::printf("window step rate with 10,000 electrons a second against none (median of %d, %.0f electrons a run): "
                "%.3f\n",
                pairs, static_cast<double>(landed) / pairs, Median(ratios));
    std::fflush(stdout);
}

double PeakResidentMegabytes()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss / 1024.0;
}

struct TOptions {
    std::int64_t Steps = 100000;
    int Pairs = 11;
    int FitPairs = 5;  // fewer: the fit-zoom figures are a second run of the whole thing
    int FringePairs = 5;
    int Startups = 7;
    int LatencyPauses = 20;
    bool Minute = false;
    bool FitZoom = false;
    bool Startup = false;
    bool Vorlauf = false;
    int VorlaufRuns = 5;
    bool Electrons = false;
    int ElectronPairs = 5;
    std::int64_t ElectronSteps = 40000;  // from the screen on, at speed 20
};

TOptions ParseOptions(int argc, char** argv)
{
    TOptions options;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--minute")
            options.Minute = true;
        else if (arg == "--fit-zoom")
            options.FitZoom = true;
        else if (arg == "--startup")
            options.Startup = true;
        else if (arg == "--vorlauf")
            options.Vorlauf = true;
        else if (arg == "--electrons")
            options.Electrons = true;
        else if (arg == "--steps" && i + 1 < argc)
            options.Steps = std::atoll(argv[++i]);
        else if (arg == "--pairs" && i + 1 < argc)
            options.Pairs = std::atoi(argv[++i]);
        else if (arg == "--fit-pairs" && i + 1 < argc)
            options.FitPairs = std::atoi(argv[++i]);
        else if (arg == "--fringe-pairs" && i + 1 < argc)
            options.FringePairs = std::atoi(argv[++i]);
    }
    return options;
}

void WaitUntilPainted()
{
    // The window is painted once the backing store has been flushed for the first time.
    bool painted = false;
    QTimer::singleShot(0, [&] { painted = true; });
    while (!painted)
        QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents, 10);
}

// The window over the whole of a 1920x1080 screen (with no window manager a maximised
// window need not fill it) at fit zoom.
int FitZoomBench(TTimedForm& form, const TOptions& options)
{
    form.WindowZoom.Set(TZoomSetting{true});
    form.setGeometry(form.screen()->availableGeometry());
    form.show();
    form.activateWindow();
    WaitUntilPainted();
    form.Button6->click();
    QCoreApplication::processEvents();
    std::printf("fit zoom %.3f in a %dx%d window\n", form.WindowZoom.Factor(), form.width(), form.height());
    const TAlternatingFigures figures = RunAlternating(form, options.Steps, options.FitPairs, "fit zoom ");
    std::printf("screen updates during a run at fit zoom (median): %.1f per second\n", Median(figures.UpdateRates));
    std::printf("scene pixels painted during a run at fit zoom (median): %.2f million per second "
                "(the rectangles around each paint: %.2f million)\n",
                Median(figures.PixelRates) * 1e-6, Median(figures.PixelAroundRates) * 1e-6);
    std::printf("gui/headless step-rate ratio at fit zoom: %.3f\n", Median(figures.Ratios));
    return 0;
}

// This program again with --startup, on the server already running, several times: the
// median and range of what they measured, in seconds.
void StartupFigures(const TOptions& options)
{
    std::vector<double> seconds;
    for (int i = 0; i < options.Startups; ++i) {
        const testing::TChildResult child =
            testing::RunChild({"/proc/self/exe", "--startup"}, {}, ".", std::chrono::seconds(60));
        if (!child.Exited || child.ExitCode != 0) {
            std::printf("start-up run failed: %s\n", child.Err.c_str());
            return;
        }
        seconds.push_back(std::stod(child.Out));
    }
    std::printf("process start to first painted window, X server already running (median of %d): %.3f s "
                "(%.3f to %.3f)\n",
                options.Startups, Median(seconds), Percentile(seconds, 0), Percentile(seconds, 1));
    std::fflush(stdout);
}

// This program again with --fit-zoom; what it wrote, or why it failed.
std::string FitZoomFigures(const TOptions& options)
{
    const testing::TChildResult child =
        testing::RunChild({"/proc/self/exe", "--fit-zoom", "--steps", std::to_string(options.Steps), "--fit-pairs",
                           std::to_string(options.FitPairs)},
                          {}, ".", std::chrono::seconds(900));
    if (!child.Exited || child.ExitCode != 0)
        return child.Out + "fit-zoom run failed: " + child.Err + "\n";
    return child.Out;
}
}  // namespace

int main(int argc, char** argv)
{
    const TOptions options = ParseOptions(argc, argv);
    if (options.Startup) {
        // What a user's start of the program does up to its first picture, on their display.
        InitFloatingPointEnvironment();
        int qtArgc = 1;
        QApplication application(qtArgc, argv);
        TForm1 form;
        form.showMaximized();
        form.activateWindow();
        WaitUntilPainted();
        std::printf("%.4f\n", SecondsSinceProcessStart());
        return 0;
    }
    testing::XvfbServer server(options.FitZoom ? "1920x1080x24" : "1600x1700x24");
    if (server.Display().empty()) {
        std::fprintf(stderr, "keilfeld-gui-bench: could not start Xvfb\n");
        return 1;
    }
    setenv("DISPLAY", server.Display().c_str(), 1);
    setenv("QT_QPA_PLATFORM", "xcb", 1);
    if (!options.FitZoom && !options.Minute && !options.Vorlauf && !options.Electrons)
        StartupFigures(options);

    InitFloatingPointEnvironment();
    int qtArgc = 1;
    QApplication application(qtArgc, argv);
    TTimedForm form;
    if (options.FitZoom)
        return FitZoomBench(form, options);
    form.showMaximized();
    form.activateWindow();
    WaitUntilPainted();
    const double startup = SecondsSinceProcessStart();
    form.Button6->click();
    QCoreApplication::processEvents();

    if (options.Minute) {
        QElapsedTimer clock;
        clock.start();
        form.RunHost.OnStepEnded = [&form, &clock](std::int64_t, int) {
            if (clock.elapsed() >= 60000)
                form.Simulation.Stopped = true;
        };
        form.Button1->click();
        std::printf("one-minute run: peak resident memory %.1f MB\n", PeakResidentMegabytes());
        return 0;
    }

    if (options.Vorlauf) {
        VorlaufFigures(form, options.VorlaufRuns);
        return 0;
    }
    if (options.Electrons) {
        ElectronFigures(form, options.ElectronPairs, options.ElectronSteps);
        return 0;
    }
    IdleFigures();
    PausedFigures(form);
    VorlaufFigures(form, options.VorlaufRuns);
    const TLatencyFigures latency = MeasureLatency(form, options.Steps, options.LatencyPauses);
    const TAlternatingFigures figures = RunAlternating(form, options.Steps, options.Pairs, "");
    std::printf("steps per run: %lld at voltage 5000, speed 20, both halves\n", static_cast<long long>(options.Steps));
    std::printf("window step rate (median): %.0f steps/s\n", Median(figures.WindowRates));
    std::printf("headless step rate (median): %.0f steps/s\n", Median(figures.HeadlessRates));
    std::printf("screen updates during a run (median): %.1f per second\n", Median(figures.UpdateRates));
    std::printf("scene pixels painted during a run (median): %.2f million per second "
                "(the rectangles around each paint: %.2f million)\n",
                Median(figures.PixelRates) * 1e-6, Median(figures.PixelAroundRates) * 1e-6);
    std::printf("gap between screen updates during a run: median %.1f ms, 99%% within %.1f ms, longest %.1f ms\n",
                Median(figures.UpdateGaps), Percentile(figures.UpdateGaps, 0.99), Percentile(figures.UpdateGaps, 1.0));
    std::printf("drawing end to the paint that shows it: median %.1f ms, 99%% within %.1f ms, longest %.1f ms "
                "(%zu drawings)\n",
                Median(latency.Drawing), Percentile(latency.Drawing, 0.99), Percentile(latency.Drawing, 1.0),
                latency.Drawing.size());
    std::printf("click posted to \"Pause\" to the paint of \"Weiter\": median %.1f ms, longest %.1f ms (%zu clicks)\n",
                Median(latency.PauseClick), Percentile(latency.PauseClick, 1.0), latency.PauseClick.size());
    std::printf("event dispatcher passes during a run (median): %.0f per second\n", Median(figures.PassRates));
    std::printf("time in the event dispatcher, screen updates included (median): %.1f%% of a run, "
                "of which the screen updates (paints and their copy to the X server): %.1f%%\n",
                100 * Median(figures.DispatchShares), 100 * Median(figures.UpdateShares));
    std::printf("process start to first painted window, own X server's start included: %.3f s\n", startup);
    std::printf("peak resident memory: %.1f MB\n", PeakResidentMegabytes());
    std::fflush(stdout);
    if (options.FringePairs > 0) {
        // The same comparison with the intensity on the screen computed and shown: the
        // headless arm computes none, so the ratio shows what the fringes cost the run.
        form.CheckBox3->click();
        QCoreApplication::processEvents();
        const TAlternatingFigures fringes = RunAlternating(form, options.Steps, options.FringePairs, "fringes on ");
        form.CheckBox3->click();
        std::printf("gui/headless step-rate ratio with the fringes on: %.3f (off: %.3f)\n", Median(fringes.Ratios),
                    Median(figures.Ratios));
        std::fflush(stdout);
    }
    ElectronFigures(form, options.ElectronPairs, options.ElectronSteps);
    if (options.FitPairs > 0)
        std::fputs(FitZoomFigures(options).c_str(), stdout);
    std::printf("gui/headless step-rate ratio: %.3f\n", Median(figures.Ratios));
    return 0;
}
