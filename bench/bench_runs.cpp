#include "bench/bench_runs.hpp"

#include "scene/headless_scene_run.hpp"
#include "simulation/run_loop.hpp"
#include "simulation/wave_fronts.hpp"
#include "ui/scene_panel.hpp"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEvent>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPushButton>
#include <QTimer>

#include <algorithm>
#include <cstdio>

namespace keilfeld::bench {

double Median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    const std::size_t n = values.size();
    if (n == 0)
        return 0;
    return n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

double Percentile(std::vector<double> values, double fraction)
{
    std::sort(values.begin(), values.end());
    return values.empty() ? 0 : values[static_cast<std::size_t>(fraction * (values.size() - 1))];
}

namespace {

// Times of the scene's screen updates while a run is on, to see how long a drawing can wait
// for the screen: at most the gap between two updates, since the run draws all the time.
class TScreenUpdateClock : public QObject {
public:
    explicit TScreenUpdateClock(QWidget& scene) { scene.installEventFilter(this); }
    void BeginRun() { last_ = -1; }
    // Gaps between consecutive updates within runs, in milliseconds.
    const std::vector<double>& Gaps() const { return gaps_; }
    // Pixels the scene's paints covered so far, and those of the rectangles around each.
    long long PixelsPainted() const { return painted_; }
    long long PixelsAround() const { return around_; }

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::Paint) {
            const qint64 now = clock_.nsecsElapsed();
            if (last_ >= 0)
                gaps_.push_back((now - last_) * 1e-6);
            last_ = now;
            const QRegion& region = static_cast<QPaintEvent*>(event)->region();
            for (const QRect& rect : region)
                painted_ += static_cast<long long>(rect.width()) * rect.height();
            const QRect around = region.boundingRect();
            around_ += static_cast<long long>(around.width()) * around.height();
        }
        return false;
    }

private:
    QElapsedTimer clock_ = [] {
        QElapsedTimer t;
        t.start();
        return t;
    }();
    qint64 last_ = -1;
    std::vector<double> gaps_;
    long long painted_ = 0, around_ = 0;
};

// "Start" clicked in the window; the run is stopped after the given number of steps.
double WindowRun(TForm1& form, std::int64_t steps)
{
    form.RunHost.OnStepEnded = [&form, steps](std::int64_t step, int) {
        if (step >= steps)
            form.Simulation.Stopped = true;
    };
    QElapsedTimer timer;
    timer.start();
    form.Button1->click();
    const double seconds = timer.nsecsElapsed() * 1e-9;
    form.RunHost.OnStepEnded = nullptr;
    return seconds;
}
}  // namespace

double HeadlessRun(std::int64_t steps, double displayScale)
{
    THeadlessSceneRun scene;
    scene.Surface().SetDisplayScale(displayScale);
    scene.Session.StopAfter = steps;
    // Now and then, as the window's frames take it.
    scene.Session.OnStepEnded = [&scene](std::int64_t step, int) {
        if (step % 4096 == 0)
            scene.Surface().TakeDisplayDirty();
    };
    QElapsedTimer timer;
    timer.start();
    RunSimulation(scene.Session.Simulation, scene.Session);
    return timer.nsecsElapsed() * 1e-9;
}

TAlternatingFigures RunAlternating(TTimedForm& form, std::int64_t steps, int pairs, const char* label)
{
    TAlternatingFigures figures;
    TScreenUpdateClock updateClock(*form.Panel1);
    // The dispatcher's passes timed, to show what message processing and screen updates
    // take of a run (two clock readings per pass, a few thousand passes a second).
    QElapsedTimer dispatchClock;
    dispatchClock.start();
    qint64 nanosecondsDispatching = 0;
    form.RunHost.MessagePump = TMessagePump([&] {
        const qint64 start = dispatchClock.nsecsElapsed();
        const bool handled = TMessagePump::DispatchPending();
        nanosecondsDispatching += dispatchClock.nsecsElapsed() - start;
        return handled;
    });
    const double scale = form.Panel1->Surface().DisplayGrid().Scale;
    double headlessBefore = steps / HeadlessRun(steps, scale);
    for (int pair = 0; pair < pairs; ++pair) {
        const long long updates = form.Panel1->ScreenUpdates();
        const long long painted = updateClock.PixelsPainted(), around = updateClock.PixelsAround();
        const std::uint64_t passes = form.RunHost.MessagePump.Passes();
        updateClock.BeginRun();
        const qint64 dispatchingBefore = nanosecondsDispatching;
        const qint64 updatingBefore = form.NanosecondsUpdating;
        const double windowSeconds = WindowRun(form, steps);
        figures.UpdateRates.push_back((form.Panel1->ScreenUpdates() - updates) / windowSeconds);
        figures.PixelRates.push_back((updateClock.PixelsPainted() - painted) / windowSeconds);
        figures.PixelAroundRates.push_back((updateClock.PixelsAround() - around) / windowSeconds);
        figures.PassRates.push_back((form.RunHost.MessagePump.Passes() - passes) / windowSeconds);
        figures.DispatchShares.push_back((nanosecondsDispatching - dispatchingBefore) * 1e-9 / windowSeconds);
        figures.UpdateShares.push_back((form.NanosecondsUpdating - updatingBefore) * 1e-9 / windowSeconds);
        const double headlessAfter = steps / HeadlessRun(steps, scale);
        figures.WindowRates.push_back(steps / windowSeconds);
        figures.HeadlessRates.push_back((headlessBefore + headlessAfter) / 2);
        figures.Ratios.push_back(figures.WindowRates.back() / figures.HeadlessRates.back());
        std::printf("%spair %d: window %.0f steps/s, headless before and after %.0f and %.0f steps/s, ratio %.3f\n",
                    label, pair + 1, figures.WindowRates.back(), headlessBefore, headlessAfter, figures.Ratios.back());
        headlessBefore = headlessAfter;
    }
    // The pump's clock lives in this frame.
    form.RunHost.MessagePump = TMessagePump();
    figures.UpdateGaps = updateClock.Gaps();
    return figures;
}

namespace {
// Times the paints that show drawings and the effect of a pause.
class TLatencyWatch : public QObject {
public:
    TLatencyWatch(TTimedForm& form, TLatencyFigures& figures) : form_(form), figures_(figures)
    {
        form.Panel1->installEventFilter(this);
        form.Button4->installEventFilter(this);
    }
    void ClickPause()
    {
        // As the window system delivers it: queued, taken by the run's next message processing.
        QPushButton* pause = form_.Button3;
        const QPointF at = QRectF(pause->rect()).center();
        clickedAt_ = form_.Clock.nsecsElapsed();
        QCoreApplication::postEvent(pause, new QMouseEvent(QEvent::MouseButtonPress, at, pause->mapToGlobal(at),
                                                           Qt::LeftButton, Qt::LeftButton, Qt::NoModifier));
        QCoreApplication::postEvent(pause, new QMouseEvent(QEvent::MouseButtonRelease, at, pause->mapToGlobal(at),
                                                           Qt::LeftButton, Qt::NoButton, Qt::NoModifier));
    }
    bool Waiting() const { return clickedAt_ >= 0; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() != QEvent::Paint)
            return false;
        const qint64 now = form_.Clock.nsecsElapsed();
        if (watched == form_.Panel1) {
            for (const qint64 end : form_.DrawingEnds)
                figures_.Drawing.push_back((now - end) * 1e-6);
            form_.DrawingEnds.clear();
        } else if (watched == form_.Button4 && clickedAt_ >= 0 && form_.Button4->isVisible()) {
            figures_.PauseClick.push_back((now - clickedAt_) * 1e-6);
            clickedAt_ = -1;
            // Held a little, as a user would, then on.
            QTimer::singleShot(30, &form_, [this] { form_.Button4->click(); });
        }
        return false;
    }

private:
    TTimedForm& form_;
    TLatencyFigures& figures_;
    qint64 clickedAt_ = -1;
};
}  // namespace

TLatencyFigures MeasureLatency(TTimedForm& form, std::int64_t steps, int pauses)
{
    TLatencyFigures figures;
    TLatencyWatch watch(form, figures);
    const std::int64_t every = steps / (pauses + 1);
    form.RunHost.OnStepEnded = [&](std::int64_t step, int) {
        if (step % every == 0 && step / every <= pauses && !watch.Waiting())
            watch.ClickPause();
        if (step >= steps)
            form.Simulation.Stopped = true;
    };
    form.DrawingEnds.clear();
    form.Timing = true;
    form.Button1->click();
    form.Timing = false;
    form.RunHost.OnStepEnded = nullptr;
    // Let the last frames and a pending resume go by before the next measurement.
    QElapsedTimer settle;
    settle.start();
    while (settle.elapsed() < 100)
        QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents, 10);
    return figures;
}

}  // namespace keilfeld::bench
