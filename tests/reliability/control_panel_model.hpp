#pragma once
// What the control panel must show at any moment: the row of its state table for the last
// of "Start", "Pause" and "Weiter", "Weiter" enabled only while neither bar has moved since
// the last "Start", the globals equal to the bars, the readout and sign labels following the
// voltage bar. The model follows the controls' own signals, so it knows which handlers ran
// whatever input reached them.

#include <QObject>

#include <string>

namespace keilfeld {
class TForm1;
}

namespace keilfeld::testing {

enum class TPanelState { Idle, Running, Paused, Resumed };

// How often the input reached each handler.
struct THandlerCounts {
    int Start = 0, Pause = 0, Weiter = 0, VoltageBar = 0, SpeedBar = 0, SideBoxes = 0, Info = 0, ZurSimulation = 0,
        ReadoutTyped = 0;
};

class TControlPanelModel : public QObject {
public:
    explicit TControlPanelModel(TForm1& form);

    // A "Start" whose run is executing is still inside its handler, so its click signal
    // comes only when the run ends; call this whenever the run can have begun.
    void ObserveRun();
    // The close query ran (closing the window, or "Ende"): the run is told to stop.
    void CloseQueryRan();

    const THandlerCounts& Counts() const { return counts_; }
    // Empty when the window agrees with the model, else the first thing that differs.
    std::string Check() const;

private:
    void Started();

    TForm1& form_;
    TPanelState state_ = TPanelState::Idle;
    bool barMovedSinceStart_ = false;
    bool speedSet_ = false;             // SpeedSetting is 0 until a "Start" or a speed change
    bool readoutTyped_ = false;         // typed text stays until the next voltage change
    bool infoShown_ = true;             // the info panel is on top at start
    bool stoppedByClose_ = false;       // until the next "Start"
    bool pauseClearedByClose_ = false;  // until the next "Start", "Pause" or "Weiter"
    bool runSeen_ = false;
    bool startSignalOwed_ = false;  // the click of a run seen beginning has yet to signal
    THandlerCounts counts_;
};

}  // namespace keilfeld::testing
