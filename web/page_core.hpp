#pragma once
// The page's core: its scene session with the page's painter, the fault a run ended with, and
// the hash of the run's events and table that the tests hold against the trace tool's text;
// the measurement series and the ruler, held as long as the page is open.
// The C functions the page calls (core_exports.cpp) are a thin layer over this.

#include "scene/ruler.hpp"
#include "scene/scene_session.hpp"
#include "scene/series_model.hpp"
#include "web/page_scene_painter.hpp"
#include "web/trace_hash.hpp"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

namespace keilfeld::web {

class TPageCore {
public:
    TPageCore();
    TPageCore(const TPageCore&) = delete;
    TPageCore& operator=(const TPageCore&) = delete;

    TSceneSession& Session() { return session_; }
    // The session's painter, the one it was made with.
    TPageScenePainter& Painter() { return static_cast<TPageScenePainter&>(session_.Picture().Painter()); }

    // The picture the page shows: at scale 1 the model itself, at any other a display copy at
    // the screen's resolution, whose captions the page draws (the painter's label pixels)
    // before ShowDisplay. Returns whether the scale was taken (a copy too large for the
    // memory is not, and the model is shown).
    bool SetDisplayScale(double scale);
    void ShowDisplay() { session_.Picture().RepaintDisplayFixed(); }
    // "Helle Darstellung": the shown picture light or dark, all of it changed. Returns whether
    // it was taken (a light picture too large for the memory is not).
    bool SetLightView(bool light);
    // The 1x picture in the view shown (the model itself in the dark view), for a copy.
    const TPixelImage& ModelAsShown();

    // "Start" at that speed: a run in slices, paced as the desktop's.
    void Start(int speed);
    // Up to maxSteps steps, ending early once budgetMs have passed. Returns the steps done,
    // or -1 when a floating-point fault ended the run (Error() says which).
    int Run(int maxSteps, double budgetMs);
    // "Vorlauf": the run ahead to its first wave at the screen; without a run, one begins at
    // that speed first, as "Start" begins it.
    void RunAheadToScreen(int speed);
    // Back to the state the page opened in.
    void End() { session_.Reset(); }

    // "Einzelelektronen": the electrons due by the page's clock, or count of them at once (tests),
    // landed. A fault in the profile's arithmetic ends the run as Run's does; returns -1 then.
    std::int64_t LandDueElectrons(std::int64_t nowMicroseconds);
    std::int64_t LandElectronsNow(std::int64_t count);
    // The face-on screen's panel painted as it stands, in the page's pixels; none when there is
    // no memory for it.
    const TPixelImage* PaintScreenFace();

    // "Messreihe": the series held as long as the page is open; "Messwert übernehmen" takes
    // the session's fringes as they stand. False after a fault (Error() says which).
    TSeriesModel& Series() { return series_; }
    bool TakeReading();
    // The series' plot painted as it stands (SeriesPlotRect's size, the page's pixels); none
    // when there is no memory for it.
    const TPixelImage* PaintPlot();

    // "Lineal", with the part the keys move.
    TRuler& Ruler() { return ruler_; }

    const std::string& Error() const { return error_; }
    std::uint64_t TraceHash() const { return trace_.WithTable(session_.Simulation.WaveFronts); }

private:
    // work's result, or -1 after a fault, which ends the run and is kept for Error().
    template <class TWork>
    auto Guarded(TWork work) -> decltype(work());

    TSceneSession session_;
    TTraceHash trace_;
    std::string error_;
    std::unique_ptr<TPixelImage> lightModel_;  // made for the first copy in the light view
    std::unique_ptr<TPixelImage> screenFace_;  // made when the panel is first shown
    TSeriesModel series_;
    std::unique_ptr<TPixelImage> plot_;  // made when the plot is first shown
    TRuler ruler_;
};

}  // namespace keilfeld::web
