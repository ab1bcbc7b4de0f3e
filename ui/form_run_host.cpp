// The window's side of the run: what the simulation and the drawing ask of it.

#include "form.hpp"

#include "fringe_display.hpp"
#include "scene_panel.hpp"
#include "scroll_bar.hpp"

#include "wave_fronts.hpp"

#include <QCheckBox>

namespace keilfeld {

void TForm1::DrawWaveFront(int Index)
{
    middleHigh_[static_cast<std::size_t>(Index)] = keilfeld::DrawWaveFront(Simulation.WaveFronts[Index], *this);
}

void TForm1::RedrawHeldRun()
{
    if (!Simulation.Paused || !Simulation.RunExecuting)
        return;
    for (int index = 1; index <= activeWaveFronts_; ++index)
        // A wave front is first drawn in the pass that first moves it.
        if (const TWaveFront& front = Simulation.WaveFronts[index]; front[0].Ticks > 0)
            RedrawLastDrawing(front, *this, middleHigh_[static_cast<std::size_t>(index)]);
}

int TForm1::VoltagePosition() { return ScrollBar1->Position(); }

int TForm1::SpeedPosition() { return ScrollBar2->Position(); }

void TForm1::RefreshPaintBox() { Panel1->RepaintScene(TSceneSurface::PaintBoxRect); }

void TForm1::ProcessMessages() { MessagePump.ProcessMessages(); }

void TForm1::WaitForMessages() { MessagePump.WaitForMessages(); }

bool TForm1::LeftSideChecked() { return CheckBox1->isChecked(); }

bool TForm1::RightSideChecked() { return CheckBox2->isChecked(); }

TCanvas& TForm1::PaintBoxCanvas() { return Panel1->Surface().Canvas(); }

void TForm1::StepEnded(std::int64_t Step, int ActiveCount)
{
    activeWaveFronts_ = ActiveCount;
    if (Fringes)
        Fringes->StepEnded(Step);
    if (OnStepEnded)
        OnStepEnded(Step, ActiveCount);
}

}  // namespace keilfeld
