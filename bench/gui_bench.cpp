// The window against the core: the real form in a real window (a private X server) runs a
// fixed number of steps at the default settings; the same steps also run headless with the
// same pacing and the same drawing onto an off-screen surface. The two alternate, headless
// first and last, and each window run's step rate is divided by the mean rate of the
// headless runs on either side of it. The same is measured again at fit zoom on a 1920x1080
// screen, in a child process with a server of that size.
//
//   keilfeld-gui-bench [--steps N] [--pairs N]   ratio, screen updates, start-up, memory
//   keilfeld-gui-bench --fit-zoom [...]          ratio and screen updates at fit zoom only
//   keilfeld-gui-bench --minute                  one minute of running; peak memory

#include "bench_runs.hpp"
#include "child_process.hpp"
#include "form.hpp"
#include "fpu_errors.hpp"
#include "run_loop.hpp"
#include "wave_fronts.hpp"
#include "xvfb_server.hpp"

#include <QApplication>
#include <QElapsedTimer>
#include <QPushButton>
#include <QScreen>
#include <QTimer>

#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <fstream>
#include <string>
#include <sys/resource.h>
#include <unistd.h>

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
    bool Minute = false;
    bool FitZoom = false;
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
        else if (arg == "--steps" && i + 1 < argc)
            options.Steps = std::atoll(argv[++i]);
        else if (arg == "--pairs" && i + 1 < argc)
            options.Pairs = std::atoi(argv[++i]);
        else if (arg == "--fit-pairs" && i + 1 < argc)
            options.FitPairs = std::atoi(argv[++i]);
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
int FitZoomBench(TForm1& form, const TOptions& options)
{
    form.SetZoom(TZoomSetting{true});
    form.setGeometry(form.screen()->availableGeometry());
    form.show();
    form.activateWindow();
    WaitUntilPainted();
    form.Button6->click();
    QCoreApplication::processEvents();
    std::printf("fit zoom %.3f in a %dx%d window\n", form.Zoom(), form.width(), form.height());
    const TAlternatingFigures figures = RunAlternating(form, options.Steps, options.FitPairs, "fit zoom ");
    std::printf("screen updates during a run at fit zoom (median): %.1f per second\n", Median(figures.UpdateRates));
    std::printf("gui/headless step-rate ratio at fit zoom: %.3f\n", Median(figures.Ratios));
    return 0;
}

// This program again with --fit-zoom; what it wrote, or why it failed.
std::string FitZoomFigures(const TOptions& options)
{
    const testing::TChildResult child = testing::RunChild(
        {"/proc/self/exe", "--fit-zoom", "--steps", std::to_string(options.Steps), "--fit-pairs",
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
    testing::XvfbServer server(options.FitZoom ? "1920x1080x24" : "1600x1700x24");
    if (server.Display().empty()) {
        std::fprintf(stderr, "keilfeld-gui-bench: could not start Xvfb\n");
        return 1;
    }
    setenv("DISPLAY", server.Display().c_str(), 1);
    setenv("QT_QPA_PLATFORM", "xcb", 1);

    InitFloatingPointEnvironment();
    int qtArgc = 1;
    QApplication application(qtArgc, argv);
    TForm1 form;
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
        form.OnStepEnded = [&clock](std::int64_t, int) {
            if (clock.elapsed() >= 60000)
                Stopped = true;
        };
        form.Button1->click();
        std::printf("one-minute run: peak resident memory %.1f MB\n", PeakResidentMegabytes());
        return 0;
    }

    const TAlternatingFigures figures = RunAlternating(form, options.Steps, options.Pairs, "");
    std::printf("steps per run: %lld at voltage 5000, speed 20, both halves\n",
                static_cast<long long>(options.Steps));
    std::printf("window step rate (median): %.0f steps/s\n", Median(figures.WindowRates));
    std::printf("headless step rate (median): %.0f steps/s\n", Median(figures.HeadlessRates));
    std::printf("screen updates during a run (median): %.1f per second\n", Median(figures.UpdateRates));
    std::printf("gap between screen updates during a run: median %.1f ms, 99%% within %.1f ms, longest %.1f ms\n",
                Median(figures.UpdateGaps), Percentile(figures.UpdateGaps, 0.99), Percentile(figures.UpdateGaps, 1.0));
    std::printf("event dispatcher passes during a run (median): %.0f per second\n", Median(figures.PassRates));
    std::printf("time in the event dispatcher, screen updates included (median): %.1f%% of a run\n",
                100 * Median(figures.DispatchShares));
    std::printf("process start to first painted window: %.3f s\n", startup);
    std::printf("peak resident memory: %.1f MB\n", PeakResidentMegabytes());
    std::fflush(stdout);
    if (options.FitPairs > 0)
        std::fputs(FitZoomFigures(options).c_str(), stdout);
    std::printf("gui/headless step-rate ratio: %.3f\n", Median(figures.Ratios));
    return 0;
}
