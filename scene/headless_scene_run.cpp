#include "headless_scene_run.hpp"

#include "charge_signs.hpp"

namespace keilfeld {

THeadlessSceneRun::THeadlessSceneRun(TBackground background)
    : bareImage_(background == TBackground::BarePaintBox
                     ? QImage(TSceneSurface::PaintBoxRect.size(), QImage::Format_RGB32)
                     : QImage()),
      bareCanvas_(bareImage_, bareImage_.rect())
{
    if (background == TBackground::ScenePanel)
        surface_.emplace();
    Run.Draw = [this](int index) { keilfeld::DrawWaveFront(Run.Simulation.WaveFronts[index], *this); };
    Run.Repaint = [this] { Repaint(); };
}

bool THeadlessSceneRun::LeftSideChecked() { return LeftSide; }

bool THeadlessSceneRun::RightSideChecked() { return RightSide; }

TCanvas& THeadlessSceneRun::PaintBoxCanvas() { return surface_ ? surface_->Canvas() : bareCanvas_; }

void THeadlessSceneRun::Repaint()
{
    if (surface_) {
        // The run repaints as it begins, with the voltage set: the window has shown or
        // blanked the signs when its bar was moved.
        if (const bool charged = Run.Voltage != 0; charged != signsCharged_) {
            ShowChargeSigns(*surface_, charged);
            signsCharged_ = charged;
        }
        surface_->Repaint(TSceneSurface::PaintBoxRect);
    }
    else
        bareImage_.fill(ToRgb32(clBlack));
}

}  // namespace keilfeld
