// Measuring: the "Lineal" over the scene and the "Messreihe" panel with its readings.

#include "ui/form.hpp"

#include "scene/session_texts.hpp"
#include "ui/error_box.hpp"
#include "ui/ruler_overlay.hpp"
#include "ui/scene_panel.hpp"
#include "ui/series_panel.hpp"

#include <QCheckBox>

namespace keilfeld {

void TForm1::CreateMeasuring()
{
    RulerOverlay = new TRulerOverlay(Panel1, Ruler, [this] { return RulerWavelengthOf(Session); });
    RunHost.Ruler = RulerOverlay;
    setTabOrder(CheckBox6, RulerOverlay);  // Tab reaches the tape from its box while it is shown
    SeriesPanel = new TSeriesPanel(this, Series, Session);
    SeriesPanel->OnClosed = [this] { CheckBox7->setChecked(false); };
}

void TForm1::CheckBox6Click(QObject*)
{
    Ruler.SetShown(CheckBox6->isChecked());
    RulerOverlay->Sync();
}

void TForm1::CheckBox7Click(QObject*)
{
    if (!CheckBox7->isChecked()) {
        SeriesPanel->hide();
        return;
    }
    SeriesPanel->Refresh();
    SeriesPanel->show();
    SeriesPanel->raise();
}

void TForm1::TakeReading()
{
    const auto take = [this] {
        SeriesPanel->TakeReading();
        SeriesPanel->ShowWithoutFocus();
        CheckBox7->setChecked(true);
    };
    // In the middle of a step's drawing the wave fronts are half moved: the reading waits for
    // the step's end.
    if (RunHost.ProcessingDrawingMessages())
        RunHost.AtStepEnd = [this, take] { Guarded(this, take); };
    else
        take();
}

void TForm1::CopySeriesTable()
{
    SeriesPanel->CopyTable();
    SeriesPanel->ShowWithoutFocus();
    CheckBox7->setChecked(true);
}

}  // namespace keilfeld
