// The window's side of the run: what the simulation and the drawing ask of it.

#include "window_run_host.hpp"

#include "fringe_display.hpp"
#include "scene_panel.hpp"
#include "scroll_bar.hpp"

#include <QCheckBox>

namespace keilfeld {

void TWindowRunHost::DrawingBegins(std::int64_t, int) { drawingMessages_ = true; }

void TWindowRunHost::DrawWaveFront(int Index)
{
    middleHigh_[static_cast<std::size_t>(Index)] = keilfeld::DrawWaveFront(simulation_.WaveFronts[Index], *this);
    if (OnWaveFrontDrawn)
        OnWaveFrontDrawn(Index);
}

void TWindowRunHost::RedrawHeldRun()
{
    if (!simulation_.Paused || !simulation_.RunExecuting)
        return;
    for (int index = 1; index <= activeWaveFronts_; ++index)
        // A wave front is first drawn in the pass that first moves it.
        if (const TWaveFront& front = simulation_.WaveFronts[index]; front[0].Ticks > 0)
            RedrawLastDrawing(front, *this, middleHigh_[static_cast<std::size_t>(index)]);
}

int TWindowRunHost::VoltagePosition() { return parts_.Voltage->Position(); }

int TWindowRunHost::SpeedPosition() { return parts_.Speed->Position(); }

void TWindowRunHost::RefreshPaintBox() { parts_.Scene->RepaintScene(TSceneSurface::PaintBoxRect); }

void TWindowRunHost::ProcessMessages()
{
    MessagePump.ProcessMessages();
    drawingMessages_ = false;
}

void TWindowRunHost::WaitForMessages() { MessagePump.WaitForMessages(); }

bool TWindowRunHost::LeftSideChecked() { return parts_.LeftSide->isChecked(); }

bool TWindowRunHost::RightSideChecked() { return parts_.RightSide->isChecked(); }

TCanvas& TWindowRunHost::PaintBoxCanvas() { return parts_.Scene->Surface().Canvas(); }

void TWindowRunHost::StepEnded(std::int64_t Step, int ActiveCount)
{
    activeWaveFronts_ = ActiveCount;
    if (Fringes)
        Fringes->StepEnded(Step);
    if (OnStepEnded)
        OnStepEnded(Step, ActiveCount);
}

}  // namespace keilfeld
