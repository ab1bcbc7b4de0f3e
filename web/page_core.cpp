/*
 * Drives one scene session for the page: starts a run, steps it in slices and paints pictures from
 * its state. Event lines of the session flow into trace_, which Start clears for each run.
 * Stepping, landing electrons and taking a reading go through Guarded, which turns an exception
 * into -1 and a kept message. The extra images are made on first demand and then reused, so a
 * later call paints over what an earlier one returned.
 */
#include "web/page_core.hpp"

#include "scene/light_view.hpp"
#include "scene/screen_face_geometry.hpp"
#include "scene/screen_face_picture.hpp"
#include "scene/series_plot_picture.hpp"
#include "simulation/fpu_errors.hpp"
#include "texts/fault_texts.hpp"

#include <exception>
#include <memory>

namespace keilfeld::web {

TPageCore::TPageCore() : session_(ImageDataPixel, std::make_unique<TPageScenePainter>())
{
    InitFloatingPointEnvironment();
    // The callback keeps this object's address, which holds because the class can't be copied or
    // moved.
    session_.OnEventLine = [this](const char* line) { trace_.Add(line); };
}

bool TPageCore::SetDisplayScale(double scale)
{
    TScenePicture& picture = session_.Picture();
    bool taken = true;
    try {
        picture.SetDisplayScale(scale);
    } catch (const std::exception&) {
        taken = false;
    }
    // The page's canvas is new: everything is shown again.
    picture.MarkAllChanged();
    return taken;
}

bool TPageCore::SetLightView(bool light)
{
    try {
        session_.Picture().SetLightView(light);
    } catch (const std::exception&) {
        return false;
    }
    return true;
}

const TPixelImage& TPageCore::ModelAsShown()
{
    const TScenePicture& picture = session_.Picture();
    if (!picture.LightView())
        return picture.Model();
    if (!lightModel_)
        lightModel_ = std::make_unique<TPixelImage>(picture.Model().Width(), picture.Model().Height(), ImageDataPixel);
    PaintLightView(lightModel_->Buffer(), picture.Model().Buffer(), picture.Model().Rect());
    return *lightModel_;
}

void TPageCore::Start(int speed)
{
    session_.SetSpeed(speed);
    // Cleared before the session starts, so that a line sent during the start counts towards the
    // new run.
    trace_.Reset();
    session_.Start(TRunOptions{.Pacing = true});
}

void TPageCore::RunAheadToScreen(int speed)
{
    // A run already under way keeps its own speed; the argument counts only when one begins here.
    if (!session_.Running())
        Start(speed);
    session_.RunAheadToScreen();
}

// A success leaves error_ as it was, so its text belongs to the latest fault and means something
// only after a -1.
template <class TWork>
auto TPageCore::Guarded(TWork work) -> decltype(work())
{
    try {
        return work();
    } catch (const EFault& fault) {
        // The simulation says what went wrong; the page says it in the window's words.
        error_ = FaultText(fault.Kind());
    } catch (const std::exception& fault) {
        error_ = fault.what();
    }
    session_.EndRun();
    return -1;
}

int TPageCore::Run(int maxSteps, double budgetMs)
{
    return Guarded([&] { return session_.StepFor(maxSteps, budgetMs); });
}

std::int64_t TPageCore::LandDueElectrons(std::int64_t nowMicroseconds)
{
    return Guarded([&] { return session_.LandDueElectrons(nowMicroseconds); });
}

std::int64_t TPageCore::LandElectronsNow(std::int64_t count)
{
    return Guarded([&] {
        session_.LandElectronsNow(count);
        return count;
    });
}

const TPixelImage* TPageCore::PaintScreenFace()
{
    try {
        if (!screenFace_)
            screenFace_ = std::make_unique<TPixelImage>(ScreenFacePanelWidth, ScreenFacePanelHeight, ImageDataPixel);
    } catch (const std::exception&) {
        return nullptr;
    }
    keilfeld::PaintScreenFace(*screenFace_, session_);
    return screenFace_.get();
}

bool TPageCore::TakeReading()
{
    // The work gives the int 1, not true: as a bool, Guarded's -1 would become true and a fault
    // would pass for a reading.
    return Guarded([&] {
               series_.TakeReading(session_);
               return 1;
           }) == 1;
}

const TPixelImage* TPageCore::PaintPlot()
{
    try {
        if (!plot_)
            plot_ = std::make_unique<TPixelImage>(SeriesPlotWidth, SeriesPlotHeight, ImageDataPixel);
    } catch (const std::exception&) {
        return nullptr;
    }
    PaintSeriesPlot(*plot_, series_.Series().Rows(), series_.View());
    return plot_.get();
}

}  // namespace keilfeld::web
