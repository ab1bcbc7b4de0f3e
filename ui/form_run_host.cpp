// The window's side of the run: what the simulation and the drawing ask of it.

#include "form.hpp"

#include "fringe_display.hpp"
#include "scene_panel.hpp"
#include "scroll_bar.hpp"

#include <QCheckBox>

namespace keilfeld {

void TForm1::DrawWaveFront(int Index) { keilfeld::DrawWaveFront(Index, *this); }

int TForm1::VoltagePosition() { return ScrollBar1->Position(); }

void TForm1::RefreshPaintBox() { Panel1->RepaintScene(TSceneSurface::PaintBoxRect); }

void TForm1::ProcessMessages() { MessagePump.ProcessMessages(); }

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
