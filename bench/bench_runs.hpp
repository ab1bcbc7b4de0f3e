#pragma once
// The two sides of the window benchmark: a run in the real window, started by its "Start"
// button, and the same steps headless with the same pacing and the same drawing onto an
// off-screen surface at the window's display scale (the model and its display copy). Headless
// and window runs alternate, headless first and last; each window run is set against the mean
// rate of the headless runs just before and after it, which cancels a steady drift of the
// machine's speed. Every step of either starts from clean upper vector halves (the run's own
// doing), so neither arm inherits a slower processor state from what was drawn before it.

#include "ui/form.hpp"

#include <QElapsedTimer>
#include <QEvent>

#include <cstdint>
#include <vector>

namespace keilfeld::bench {

double Median(std::vector<double> values);
double Percentile(std::vector<double> values, double fraction);

// The window, noting when each drawing ends while Timing is on.
class TTimedForm : public TForm1 {
public:
    TTimedForm()
    {
        Clock.start();
        RunHost.OnWaveFrontDrawn = [this](int) {
            if (Timing)
                DrawingEnds.push_back(Clock.nsecsElapsed());
        };
    }
    bool Timing = false;
    QElapsedTimer Clock;
    std::vector<qint64> DrawingEnds;  // not yet shown
    // Time spent bringing changed parts of the window to the screen: the paints and the copy
    // to the X server that one update request sets off.
    qint64 NanosecondsUpdating = 0;

protected:
    bool event(QEvent* event) override
    {
        if (event->type() != QEvent::UpdateRequest)
            return TForm1::event(event);
        const qint64 start = Clock.nsecsElapsed();
        const bool handled = TForm1::event(event);
        NanosecondsUpdating += Clock.nsecsElapsed() - start;
        return handled;
    }
};

// Seconds for a headless run of the given number of steps, drawn at displayScale.
double HeadlessRun(std::int64_t steps, double displayScale = 1.0);

struct TAlternatingFigures {
    std::vector<double> WindowRates, HeadlessRates, Ratios;  // steps per second; window/headless
    std::vector<double> UpdateRates;                         // scene screen updates per second
    std::vector<double> PixelRates;                          // scene pixels painted per second
    std::vector<double> PixelAroundRates;                    // the same for the rectangles around each paint
    std::vector<double> UpdateGaps;                          // ms between updates within runs
    std::vector<double> PassRates;                           // dispatcher passes per second
    std::vector<double> DispatchShares;                      // share of a run in the dispatcher
    std::vector<double> UpdateShares;                        // share of a run updating the screen
};

// pairs window runs of steps steps each in form, alternating with headless runs drawn at the
// window's display scale; a line per pair is printed, each starting with label.
TAlternatingFigures RunAlternating(TTimedForm& form, std::int64_t steps, int pairs, const char* label);

// What the user sees, in milliseconds: from the end of a drawing to the start of the scene's
// paint that shows it, and from a click posted to "Pause" to the paint of the "Weiter" that
// replaces it.
struct TLatencyFigures {
    std::vector<double> Drawing, PauseClick;
};
TLatencyFigures MeasureLatency(TTimedForm& form, std::int64_t steps, int pauses);

}  // namespace keilfeld::bench
