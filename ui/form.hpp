#pragma once
// The program's one window: the scene, control and info panels with their controls and the
// handlers of every control; it holds the simulation it shows, the run's side of the window
// and the zoom.

#include "scene/graphic_elements.hpp"
#include "scene/layout_scene_painter.hpp"
#include "scene/ruler.hpp"
#include "scene/scene_layout.hpp"
#include "scene/scene_session.hpp"
#include "scene/scene_surface.hpp"
#include "scene/series_model.hpp"
#include "simulation/wave_fronts.hpp"
#include "ui/window_run_host.hpp"
#include "ui/window_zoom.hpp"

#include <QWidget>

#include <functional>
#include <memory>

class QCheckBox;
class QLineEdit;
class QPushButton;

namespace keilfeld {

class TPanel;
class TElectronClock;
class TFringeDisplay;
class TRulerOverlay;
class TScreenFacePanel;
class TScenePanel;
class TSeriesPanel;
class TScrollBar;

class TForm1 : public QWidget {
public:
    TForm1();
    ~TForm1() override;

    // Fields, as the layout names them.
    TScenePanel* Panel1 = nullptr;
    TPanel* Panel2 = nullptr;
    QPushButton* Button1 = nullptr;    // "Start"
    QPushButton* Button4 = nullptr;    // "Weiter"
    QPushButton* Button3 = nullptr;    // "Pause"
    QPushButton* Button7 = nullptr;    // "Vorlauf"
    TScrollBar* ScrollBar1 = nullptr;  // voltage
    QLineEdit* Edit1 = nullptr;        // voltage readout
    QPushButton* Ende = nullptr;
    QPushButton* Button5 = nullptr;    // "Info"
    TScrollBar* ScrollBar2 = nullptr;  // speed
    QCheckBox* CheckBox1 = nullptr;    // "linke Seite"
    QCheckBox* CheckBox2 = nullptr;    // "rechte Seite"
    QCheckBox* CheckBox3 = nullptr;    // "Intensität am Schirm"
    QCheckBox* CheckBox4 = nullptr;    // "Helle Darstellung"
    QCheckBox* CheckBox5 = nullptr;    // "Einzelelektronen"
    QCheckBox* CheckBox6 = nullptr;    // "Lineal"
    QCheckBox* CheckBox7 = nullptr;    // "Messreihe"
    TPanel* Panel3 = nullptr;
    QPushButton* Button6 = nullptr;  // "Zur Simulation"
    // The face-on screen ("Schirmbild"), beside the control panel while the intensity or the
    // electrons are shown, with its controls.
    TScreenFacePanel* Panel4 = nullptr;
    TScrollBar* ScrollBar3 = nullptr;  // "Elektronen pro Sekunde"
    QPushButton* Button8 = nullptr;    // "Schirm löschen"
    // The measuring tape over the scene, and the measurement series' panel (a tool window).
    TRulerOverlay* RulerOverlay = nullptr;
    TSeriesPanel* SeriesPanel = nullptr;
    // Lands the electrons while they are shown and a run goes on.
    TElectronClock* ElectronClock = nullptr;

    // Captions of the sign labels on the scene (Label1, Label2, Label4).
    QString SignCaption(TSceneLabel label) const;

    // Handlers.
    void FormCreate(QObject* Sender);
    void FormActivate(QObject* Sender);
    void FormCloseQuery(QObject* Sender, bool& CanClose);
    void Button1Click(QObject* Sender);
    void Button3Click(QObject* Sender);
    void Button4Click(QObject* Sender);
    void Button7Click(QObject* Sender);
    void ScrollBar1Change(QObject* Sender);
    void ScrollBar2Change(QObject* Sender);
    void CheckBox1Click(QObject* Sender);
    void CheckBox2Click(QObject* Sender);
    void CheckBox3Click(QObject* Sender);
    void CheckBox4Click(QObject* Sender);
    void CheckBox5Click(QObject* Sender);
    void CheckBox6Click(QObject* Sender);
    void CheckBox7Click(QObject* Sender);
    void ScrollBar3Change(QObject* Sender);
    void Button8Click(QObject* Sender);
    void Button5Click(QObject* Sender);
    void Button6Click(QObject* Sender);
    void EndeClick(QObject* Sender);
    void Edit1Exit(QObject* Sender);

    // "Messwert übernehmen" (M): a reading of the fringes as they stand, at the end of the
    // step in progress during a run; the series' panel is shown if hidden, the focus stays.
    void TakeReading();
    // The series as a table to the clipboard (Ctrl+Shift+C), confirmed in the series' panel.
    void CopySeriesTable();

    // How "Ende" ends the process; tests replace it to watch the path without ending.
    std::function<void(int exitCode)> EndProgram;

    // The zoom of every layout position, size and font, fit and full screen.
    TWindowZoom WindowZoom;
    // What the fringes on the observation screen show in words: empty while "Intensität am
    // Schirm" is unticked. The fringes themselves are the run host's, made when the box is
    // first ticked.
    QString FringeCaption() const;
    // The scene as shown, at the layout's size: the view and the fringes (Ctrl+C).
    QImage SceneAsShown() const;

    // The scene this window shows: the simulation, its run and its picture, the settings.
    TSceneSession Session{DesktopPixel, std::make_unique<TLayoutScenePainter>()};
    // The simulation of the session: its handlers set it, its run steps it.
    TSimulationState& Simulation = Session.Simulation;
    // The run's side of the window: the message pump, the side boxes, the fringes.
    TWindowRunHost RunHost{Session};
    // The measurement series: as long as the window lives, whatever is started or ended.
    TSeriesModel Series;
    // The tape on the scene, off until the user takes it.
    TRuler Ruler;

protected:
    bool event(QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    bool focusNextPrevChild(bool next) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // From the control table: the panels and controls first, their handlers connected once
    // the form's own creation handler has set them up.
    void CreateControls();
    void ConnectControls();
    // The ruler over the scene and the series' panel, once the controls are there.
    void CreateMeasuring();
    void ShowVoltage();
    // The face-on screen's panel shown or hidden as the session wants it, the layout with it.
    void ShowScreenFace();
    void KeepFocusOffCoveredControls(QWidget* now);

    bool activated_ = false;
    QString readoutToolTip_;  // the readout's own, while it takes typing
};

// Ends the process at once with exitCode, without returning to any caller.
[[noreturn]] void EndProcessNow(int exitCode);

}  // namespace keilfeld
