// The window against the core: the real form in a real window (a private X server) runs a
// fixed number of steps at the default settings; the same steps also run headless with the
// same pacing and the same drawing onto an off-screen surface. The two alternate, headless
// first and last, and each window run's step rate is divided by the mean rate of the
// headless runs on either side of it.
//
//   keilfeld-gui-bench [--steps N] [--pairs N]   ratio, screen updates, start-up, memory
//   keilfeld-gui-bench --minute                  one minute of running; peak memory

#include "draw_wave_front.hpp"
#include "form.hpp"
#include "fpu_errors.hpp"
#include "run_loop.hpp"
#include "scene_panel.hpp"
#include "scene_surface.hpp"
#include "wave_fronts.hpp"
#include "xvfb_server.hpp"

#include <QApplication>
#include <QElapsedTimer>
#include <QPushButton>
#include <QTimer>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <fstream>
#include <string>
#include <sys/resource.h>
#include <unistd.h>
#include <vector>

namespace {
using namespace keilfeld;

double Median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    const std::size_t n = values.size();
    return n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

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

class THeadlessHost : public TRunHost, public TDrawHost {
public:
    explicit THeadlessHost(std::int64_t steps) : steps_(steps) {}
    void DrawWaveFront(int index) override { keilfeld::DrawWaveFront(index, *this); }
    int VoltagePosition() override { return 5000; }
    void RefreshPaintBox() override { surface_.Repaint(TSceneSurface::PaintBoxRect); }
    void ProcessMessages() override {}
    bool LeftSideChecked() override { return true; }
    bool RightSideChecked() override { return true; }
    TCanvas& PaintBoxCanvas() override { return surface_.Canvas(); }
    void StepEnded(std::int64_t step, int) override
    {
        if (step % 4096 == 0)
            surface_.TakeDirty();
        if (step >= steps_)
            Stopped = true;
    }

private:
    std::int64_t steps_;
    TSceneSurface surface_;
};

double HeadlessRun(std::int64_t steps)
{
    SpeedSetting = 20;
    Stopped = Paused = false;
    THeadlessHost host(steps);
    QElapsedTimer timer;
    timer.start();
    RunSimulation(host);
    return timer.nsecsElapsed() * 1e-9;
}

// Times of the scene's screen updates while a run is on, to see how long a drawing can wait
// for the screen: at most the gap between two updates, since the run draws all the time.
class TScreenUpdateClock : public QObject {
public:
    explicit TScreenUpdateClock(QWidget& scene) { scene.installEventFilter(this); }
    void BeginRun() { last_ = -1; }
    // Gaps between consecutive updates within runs, in milliseconds.
    const std::vector<double>& Gaps() const { return gaps_; }

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::Paint) {
            const qint64 now = clock_.nsecsElapsed();
            if (last_ >= 0)
                gaps_.push_back((now - last_) * 1e-6);
            last_ = now;
        }
        return false;
    }

private:
    QElapsedTimer clock_ = [] { QElapsedTimer t; t.start(); return t; }();
    qint64 last_ = -1;
    std::vector<double> gaps_;
};

double Percentile(std::vector<double> values, double fraction)
{
    std::sort(values.begin(), values.end());
    return values.empty() ? 0 : values[static_cast<std::size_t>(fraction * (values.size() - 1))];
}

// "Start" clicked in the window; the run is stopped after the given number of steps.
double WindowRun(TForm1& form, std::int64_t steps)
{
    form.StepObserver = [steps](std::int64_t step) {
        if (step >= steps)
            Stopped = true;
    };
    QElapsedTimer timer;
    timer.start();
    form.Button1->click();
    const double seconds = timer.nsecsElapsed() * 1e-9;
    form.StepObserver = nullptr;
    return seconds;
}

struct TOptions {
    std::int64_t Steps = 100000;
    int Pairs = 11;
    bool Minute = false;
};

TOptions ParseOptions(int argc, char** argv)
{
    TOptions options;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--minute")
            options.Minute = true;
        else if (arg == "--steps" && i + 1 < argc)
            options.Steps = std::atoll(argv[++i]);
        else if (arg == "--pairs" && i + 1 < argc)
            options.Pairs = std::atoi(argv[++i]);
    }
    return options;
}
}  // namespace

int main(int argc, char** argv)
{
    const TOptions options = ParseOptions(argc, argv);
    testing::XvfbServer server("1600x1700x24");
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
    form.showMaximized();
    form.activateWindow();
    // The window is painted once the backing store has been flushed for the first time.
    bool painted = false;
    QTimer::singleShot(0, [&] { painted = true; });
    while (!painted)
        QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents, 10);
    const double startup = SecondsSinceProcessStart();
    form.Button6->click();
    QCoreApplication::processEvents();

    if (options.Minute) {
        QElapsedTimer clock;
        clock.start();
        form.StepObserver = [&clock](std::int64_t) {
            if (clock.elapsed() >= 60000)
                Stopped = true;
        };
        form.Button1->click();
        std::printf("one-minute run: peak resident memory %.1f MB\n", PeakResidentMegabytes());
        return 0;
    }

    std::vector<double> windowRates, headlessRates, ratios, updateRates, passRates, dispatchShares;
    TScreenUpdateClock updateClock(*form.Panel1);
    // The dispatcher's passes timed, to show what message processing and screen updates
    // take of a run (two clock readings per pass, a few thousand passes a second).
    QElapsedTimer dispatchClock;
    dispatchClock.start();
    qint64 nanosecondsDispatching = 0;
    form.MessagePump = TMessagePump([&] {
        const qint64 start = dispatchClock.nsecsElapsed();
        const bool handled = TMessagePump::DispatchPending();
        nanosecondsDispatching += dispatchClock.nsecsElapsed() - start;
        return handled;
    });
    // Headless and window runs alternate, headless first and last; each window run is set
    // against the mean rate of the headless runs just before and after it, which cancels a
    // steady drift of the machine's speed.
    double headlessBefore = options.Steps / HeadlessRun(options.Steps);
    for (int pair = 0; pair < options.Pairs; ++pair) {
        const long long updates = form.Panel1->ScreenUpdates();
        const std::uint64_t passes = form.MessagePump.Passes();
        updateClock.BeginRun();
        const qint64 dispatchingBefore = nanosecondsDispatching;
        const double windowSeconds = WindowRun(form, options.Steps);
        updateRates.push_back((form.Panel1->ScreenUpdates() - updates) / windowSeconds);
        passRates.push_back((form.MessagePump.Passes() - passes) / windowSeconds);
        dispatchShares.push_back((nanosecondsDispatching - dispatchingBefore) * 1e-9 / windowSeconds);
        const double headlessAfter = options.Steps / HeadlessRun(options.Steps);
        windowRates.push_back(options.Steps / windowSeconds);
        headlessRates.push_back((headlessBefore + headlessAfter) / 2);
        ratios.push_back(windowRates.back() / headlessRates.back());
        std::printf("pair %d: window %.0f steps/s, headless before and after %.0f and %.0f steps/s, ratio %.3f\n",
                    pair + 1, windowRates.back(), headlessBefore, headlessAfter, ratios.back());
        headlessBefore = headlessAfter;
    }
    std::printf("steps per run: %lld at voltage 5000, speed 20, both halves\n",
                static_cast<long long>(options.Steps));
    std::printf("window step rate (median): %.0f steps/s\n", Median(windowRates));
    std::printf("headless step rate (median): %.0f steps/s\n", Median(headlessRates));
    std::printf("screen updates during a run (median): %.1f per second\n", Median(updateRates));
    std::printf("gap between screen updates during a run: median %.1f ms, 99%% within %.1f ms, longest %.1f ms\n",
                Median(updateClock.Gaps()), Percentile(updateClock.Gaps(), 0.99),
                Percentile(updateClock.Gaps(), 1.0));
    std::printf("event dispatcher passes during a run (median): %.0f per second\n", Median(passRates));
    std::printf("time in the event dispatcher, screen updates included (median): %.1f%% of a run\n",
                100 * Median(dispatchShares));
    std::printf("process start to first painted window: %.3f s\n", startup);
    std::printf("peak resident memory: %.1f MB\n", PeakResidentMegabytes());
    std::printf("gui/headless step-rate ratio: %.3f\n", Median(ratios));
    return 0;
}
