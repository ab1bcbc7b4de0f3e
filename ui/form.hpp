#pragma once
// The program's one window: the scene, control and info panels with their controls, the
// handlers of every control, and the window side of the run (drawing, messages).

#include "draw_wave_front.hpp"
#include "graphic_elements.hpp"
#include "message_pump.hpp"
#include "run_loop.hpp"
#include "wave_fronts.hpp"
#include "zoom.hpp"

#include <QWidget>

#include <array>
#include <functional>
#include <vector>

class QCheckBox;
class QLineEdit;
class QPushButton;

namespace keilfeld {

class TPanel;
class TFringeDisplay;
class TScenePanel;
class TScrollBar;

class TForm1 : public QWidget, public TRunHost, public TDrawHost {
public:
    TForm1();
    ~TForm1() override;

    // Fields, as the layout names them.
    TScenePanel* Panel1 = nullptr;
    TPanel* Panel2 = nullptr;
    QPushButton* Button1 = nullptr;  // "Start"
    QPushButton* Button4 = nullptr;  // "Weiter"
    QPushButton* Button3 = nullptr;  // "Pause"
    TScrollBar* ScrollBar1 = nullptr;  // voltage
    QLineEdit* Edit1 = nullptr;        // voltage readout
    QPushButton* Ende = nullptr;
    QPushButton* Button5 = nullptr;  // "Info"
    TScrollBar* ScrollBar2 = nullptr;  // speed
    QCheckBox* CheckBox1 = nullptr;    // "linke Seite"
    QCheckBox* CheckBox2 = nullptr;    // "rechte Seite"
    QCheckBox* CheckBox3 = nullptr;    // "Intensität am Schirm"
    TPanel* Panel3 = nullptr;
    QPushButton* Button6 = nullptr;  // "Zur Simulation"

    // Captions of the sign labels on the scene (Label1, Label2, Label4).
    QString SignCaption(const char* labelName) const;

    // Handlers.
    void FormCreate(QObject* Sender);
    void FormActivate(QObject* Sender);
    void FormCloseQuery(QObject* Sender, bool& CanClose);
    void Button1Click(QObject* Sender);
    void Button3Click(QObject* Sender);
    void Button4Click(QObject* Sender);
    void ScrollBar1Change(QObject* Sender);
    void ScrollBar2Change(QObject* Sender);
    void CheckBox1Click(QObject* Sender);
    void CheckBox2Click(QObject* Sender);
    void CheckBox3Click(QObject* Sender);
    void Button5Click(QObject* Sender);
    void Button6Click(QObject* Sender);
    void EndeClick(QObject* Sender);
    void Edit1Exit(QObject* Sender);

    // How "Ende" ends the process; tests replace it to watch the path without ending.
    std::function<void(int exitCode)> EndProgram;

    // Told of the end of every step of a run, with the wave fronts then under way; lets
    // benchmarks and tests count steps and act at a step's end.
    std::function<void(std::int64_t Step, int ActiveCount)> OnStepEnded;

    // Zoom: every layout position and size times the factor, on top of the desktop's own
    // scaling. Changing it neither restarts nor pauses a run.
    void SetZoom(TZoomSetting setting);
    TZoomSetting ZoomSetting() const { return zoomSetting_; }
    double Zoom() const { return zoom_; }  // the factor in use (fit: the fitting one)
    // Zooming in stops where the whole layout still fits; a restored window first grows, up
    // to its screen's available area.
    void ZoomIn();
    void ZoomOut();
    void ResetZoom();
    // Places a widget of the window at layout bounds (its parent's coordinates), now and at
    // every later zoom.
    void PlaceWithZoom(QWidget* widget, QRect bounds);
    // Moves and shrinks the restored (not maximised) window, frame included, onto its screen.
    void KeepOnScreen();
    // What the window's inside may take of its screen's available area, frame excluded.
    QRect AvailableClientArea() const;
    // Full screen with the zoom at fit, and back to the window and the zoom before.
    void ToggleFullScreen();
    // Wave fronts under way at the end of the run's last step.
    int ActiveWaveFronts() const { return activeWaveFronts_; }

    // The fringes on the observation screen, made when "Intensität am Schirm" is first ticked;
    // and what they show in words: empty while the box is unticked.
    TFringeDisplay* Fringes = nullptr;
    QString FringeCaption() const;

    // Pending messages as the run processes them.
    TMessagePump MessagePump;

    // The simulation this window shows: its handlers set it, its run steps it.
    TSimulationState Simulation;

    // The run's side of the window.
    void DrawWaveFront(int Index) override;
    int VoltagePosition() override;
    int SpeedPosition() override;
    void RefreshPaintBox() override;
    void ProcessMessages() override;
    void WaitForMessages() override;
    bool LeftSideChecked() override;
    bool RightSideChecked() override;
    TCanvas& PaintBoxCanvas() override;
    void StepEnded(std::int64_t Step, int ActiveCount) override;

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
    void ShowVoltage();
    void KeepFocusOffCoveredControls(QWidget* now);
    // While a run is held, the chosen halves of its wave fronts as last drawn, on the scene.
    void RedrawHeldRun();
    void ApplyZoom();

    bool activated_ = false;

    // What zoom must place again: a widget with its layout bounds and font.
    struct TZoomedWidget {
        QWidget* Widget;
        QRect Bounds;
        const TFontSpec* Font;  // none for panels, which paint their own text
    };
    std::vector<TZoomedWidget> zoomed_;
    TZoomSetting zoomSetting_;
    double zoom_ = 1.0;
    double scale_ = 1.0;  // zoom times device pixel ratio, as the panels were composed
    QPoint origin_;       // where the layout's top-left corner lies
    TZoomSetting zoomBeforeFullScreen_;
    bool maximizedBeforeFullScreen_ = true;
    int activeWaveFronts_ = 0;
    // Per wave front, whether its last drawing found point 1 high enough for the middle segment.
    std::array<bool, WaveFrontCount + 1> middleHigh_{};
};

// Ends the process at once with exitCode, without returning to any caller.
[[noreturn]] void EndProcessNow(int exitCode);

}  // namespace keilfeld
