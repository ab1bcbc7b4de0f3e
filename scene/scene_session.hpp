#pragma once
// One scene as a front end runs it, without a window library: the simulation and its run,
// the scene's picture, the settings the control panel gives (voltage and the charge signs,
// speed, the halves drawn, the pause), a held run's redraw, the fringes and their refresh
// cadence, and the run's events as the trace tool prints them. The window, the trace tool,
// the benchmarks and the page's core are thin adapters around one of these; what they only
// show (widgets, fonts, HTML) stays theirs.

#include "scene/draw_wave_front.hpp"
#include "scene/electron_screen.hpp"
#include "scene/scene_picture.hpp"
#include "simulation/fringe_measure.hpp"
#include "simulation/fringes.hpp"
#include "simulation/run_loop.hpp"
#include "simulation/wave_fronts.hpp"

#include <array>
#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>

namespace keilfeld {

class TSceneSession final : public TRunHost, public TDrawHost {
public:
    // The voltage bar's and the speed bar's positions in the opening state.
    static constexpr int DefaultVoltage = 5000;
    static constexpr int DefaultSpeed = 20;

    // The picture's pixels in format's layout, its fixed elements painted by painter.
    TSceneSession(TPixelFormat format, std::unique_ptr<TSceneFixedPainter> painter);
    // The run and the picture call back into this object.
    TSceneSession(const TSceneSession&) = delete;
    TSceneSession& operator=(const TSceneSession&) = delete;

    // The simulation this session shows: its settings set it, its run steps it.
    TSimulationState Simulation;
    TScenePicture& Picture() { return picture_; }
    const TScenePicture& Picture() const { return picture_; }

    // The voltage bar's position, 0 to 8000: the field at once, the charge signs shown at any
    // voltage but 0. A run reads it again as it begins.
    void SetVoltage(int position);
    int Voltage() const { return voltage_; }
    // The speed bar's position, 1 to 40: the run takes it up at its next use.
    void SetSpeed(int position);
    int Speed() const { return speed_; }

    // The side boxes as they stand ("linke Seite", "rechte Seite"): the drawing reads them at
    // every wave front.
    bool LeftSide = true;
    bool RightSide = true;
    // The boxes changed: the paint box wiped, a held run's chosen halves drawn again at once
    // (so that halves can be compared on a frozen picture), the fringes from those halves.
    void SetSides(bool left, bool right);

    // "Pause" and "Weiter": a held run does no step until it goes on. A pause ends a run
    // ahead where it is; going on lets a run ahead go on at its pace once there.
    void SetPaused(bool paused);
    bool Paused() const { return Simulation.Paused; }
    // A run has begun and not ended, stepping or held.
    bool Running() const { return steppedRun_.has_value() || Simulation.RunExecuting; }
    // Wave fronts under way at the end of the run's last step.
    int ActiveWaveFronts() const { return activeWaveFronts_; }

    // The window's "Start": runs the simulation until it stops, keeping the front end's
    // messages going through the hooks below; during a run, asks it to restart.
    void StartOrRestart(TRunOptions options = {});
    // A run in slices, for a front end whose events come between them: Start begins it (a
    // run under way starts afresh), StepFor does up to maxSteps steps, ending early once
    // budgetMs have passed or a run ahead has arrived, and none while held. Returns the
    // steps done. A fault ends the run: the caller catches it and calls EndRun.
    void Start(TRunOptions options = {});
    int StepFor(int maxSteps, double budgetMs);
    void EndRun() { steppedRun_.reset(); }
    // Steps of the run in slices so far.
    std::int64_t Steps() const { return steps_; }
    // Steps of the current run so far, either kind.
    std::int64_t RunStep() const { return runStep_; }

    // Taking the run ahead: its own steps, none left out and none changed, without the pacing
    // delay, up to a step or to the screen; the front end's messages meanwhile a few times a
    // second. There the run goes on at its pace, or holds if it held before or a
    // link asks. A pause or a new start ends it early. Without a run the next run to begin is
    // taken ahead: the caller starts it, as "Start" would.
    // "Vorlauf": ahead to the first step at whose end a wave is at the screen (TScreenArrival).
    void RunAheadToScreen();
    // A worksheet's step count goes ahead and holds there: HoldNextRunAt below.
    bool RunningAhead() const { return ahead_.has_value(); }
    // Whether this run has had a wave at the screen; "Vorlauf" takes a run there only before.
    bool ScreenReached() const { return Running() && screenReached_; }
    bool CanRunAheadToScreen() const { return !ScreenReached(); }
    // Back to the opening state: no run, nothing drawn, the settings as at the start.
    void Reset();

    // "Intensität am Schirm": shown, the profile at once from the wave fronts as they are,
    // then at a steady cadence of steps and whenever the halves change.
    void SetFringesShown(bool shown);
    bool FringesShown() const { return fringesShown_; }
    const TFringeProfile& Fringes() const { return fringes_; }
    // Wavelength, angle and predicted spacing from the same wave fronts as the profile;
    // empty without two-beam overlap.
    const std::optional<TFringeMeasurement>& FringeMeasurement() const { return measurement_; }
    // Computes the profile and the measurement from the wave fronts as they are now.
    void RefreshFringes();
    // Whether the profile or what its caption says changed since the last call.
    bool TakeFringesChanged() { return std::exchange(fringesChanged_, false); }
    // The voltage bar's position at the run's last step: the wave fronts, and so the fringes,
    // are that voltage's until the run goes on.
    int SteppedVoltage() const { return steppedVoltage_; }

    // "Einzelelektronen": electrons land one by one on the screen's face, each at a column drawn
    // from the intensity there at that moment (computed, like the fringes, at a steady cadence
    // of steps and whenever the halves change), at the rate of TElectronFlow. Every start
    // clears the face and seeds the random numbers afresh. Off (and the intensity off),
    // nothing of it is computed.
    void SetElectronsShown(bool shown);
    bool ElectronsShown() const { return electronsShown_; }
    // The face-on screen's panel is shown: the intensity or the electrons are.
    bool ScreenFaceShown() const { return fringesShown_ || electronsShown_; }
    const TElectronScreen& Electrons() const { return electrons_; }
    const TElectronLanding& Landing() const { return landing_; }
    TElectronFlow& ElectronFlow() { return electronFlow_; }
    // A fixed seed for every start from now on (a lesson repeated, a test); none: the clock's.
    void SetElectronSeed(std::optional<std::uint64_t> seed) { fixedSeed_ = seed; }
    std::uint64_t ElectronSeed() const { return seed_; }
    // The electrons due by the front end's clock (microseconds, steadily rising) landed: none
    // while held or paused, without a run, or before a wave reaches the screen (they are
    // not owed later). Returns how many landed.
    std::int64_t LandDueElectrons(std::int64_t nowMicroseconds);
    // count electrons at once on the intensity of the wave fronts as they are now.
    void LandElectronsNow(std::int64_t count);
    // "Schirm löschen".
    void ClearElectrons();
    // The face-on screen's film changed since the last call here: TElectronScreen::TakeChangedFace.
    TPixelRect TakeChangedFilm() { return electrons_.TakeChangedFace(); }
    // Every electron as it lands (its number from 1, column, row on the face), for the trace tool.
    std::function<void(std::uint64_t Number, int Column, int Row)> OnElectronLanded;
    // Whether the face-on screen changed since the last call.
    bool TakeScreenFaceChanged() { return std::exchange(screenFaceChanged_, false); }

    // The front end's messages, which the run processes before every drawing and at the end
    // of every step; while held it waits for them. None: nothing to process.
    std::function<void()> Messages;
    std::function<void()> WaitForMessagesHook;
    // Stopped is set at the end of this step; 0: never. For tools and tests.
    std::int64_t StopAfter = 0;

    // A link's or a command line's step count: the next run to begin (by either Start) holds
    // itself at the end of this step, as "Pause" holds it, and tells OnHeld. Every start
    // takes the hold set before it, so a run started by hand afterwards runs freely.
    // It goes there ahead, without the pacing, as "Vorlauf" does.
    void HoldNextRunAt(std::int64_t step)
    {
        nextRunAhead_ = step > 0 ? std::optional(TAhead{.Target = step, .HoldThere = true}) : std::nullopt;
    }
    std::function<void()> OnHeld;

    // Observers. Every event line of the run ("recycle STEP INDEX", "active STEP COUNT"
    // whenever the count changes), as the trace tool prints it and the page hashes it.
    std::function<void(const char* line)> OnEventLine;
    std::function<void(std::int64_t Step, int Index)> OnDrawingBegins;
    std::function<void(std::int64_t Step, int Index)> OnRecycled;
    std::function<void(int Index)> OnWaveFrontDrawn;
    // A step's end is observed before StopAfter is looked at.
    std::function<void(std::int64_t Step, int ActiveCount)> OnStepEnded;
    std::function<void()> OnFringesChanged;
    // The run's first wave at the screen, at the end of the step that brought it.
    std::function<void()> OnScreenReached;

    // While a run is held, the chosen halves of its wave fronts as last drawn, on the scene.
    void RedrawHeldRun();

    // The run's host.
    void DrawWaveFront(int Index) override;
    int VoltagePosition() override { return voltage_; }
    int SpeedPosition() override { return speed_; }
    void RefreshPaintBox() override;
    void ProcessMessages() override;
    void WaitForMessages() override;
    bool Unpaced() override { return ahead_.has_value(); }
    void DrawingBegins(std::int64_t Step, int Index) override;
    void WaveFrontRecycled(std::int64_t Step, int Index) override;
    void StepEnded(std::int64_t Step, int ActiveCount) override;
    // The drawing's host.
    bool LeftSideChecked() override { return LeftSide; }
    bool RightSideChecked() override { return RightSide; }
    TCanvas& PaintBoxCanvas() override { return picture_.Canvas(); }

private:
    struct TAhead {
        std::int64_t Target = 0;  // the step to go to; 0: to the screen
        bool HoldThere = false;
    };
    void RunBegins();
    void HoldItself();
    void NoteFringesChanged();
    // A run begins or restarts: its step count, the screen and the run ahead afresh.
    void RunStateBegins();
    void BeginAhead(TAhead ahead);
    void EndAhead(bool reached);
    // Whether the step just ended ends the run ahead.
    bool AheadReached(std::int64_t step) const;
    // A run ahead in slices at the settings it began with, before any wave nears the screen:
    // up to maxSteps steps at once from wave front 1's path. Returns the steps taken; 0 where
    // the conditions do not hold, and the steps are then taken one by one.
    int JumpAlongSharedPath(int maxSteps);

    TScenePicture picture_;
    int voltage_ = DefaultVoltage;
    int speed_ = DefaultSpeed;
    std::optional<TSimulationRun> steppedRun_;
    std::int64_t steps_ = 0;
    int activeWaveFronts_ = 0;
    int lastActiveLine_ = 1;  // the count the last "active" line gave
    // Per wave front, whether its last drawing found point 1 high enough for the middle segment.
    std::array<bool, WaveFrontCount + 1> middleHigh_{};
    TFringeProfile fringes_;
    std::optional<TFringeMeasurement> measurement_;
    TScreenArrival screenArrival_;
    TCadence emissionInterval_{EmissionInterval};
    std::int64_t runStep_ = 0;
    bool screenReached_ = false;
    std::optional<TAhead> ahead_;
    std::optional<TAhead> nextRunAhead_;  // for the run that begins next
    // Wave front 1's path may still take this run ahead: voltage and speed as the run began
    // with them, and the path not yet found spent (near the screen) or unlike the table.
    bool sharedPathOpen_ = false;
    std::unique_ptr<TSimulationState> path_;  // wave front 1's path, retraced
    bool holdAfterStep_ = false;              // a run in slices holds once its step has returned
    std::chrono::steady_clock::time_point lastMessages_{};
    bool fringesShown_ = false;
    bool fringesChanged_ = false;
    // The profile is needed: the fringes or the electrons are shown.
    bool ProfileWanted() const { return ScreenFaceShown(); }
    void LandElectrons(std::int64_t count);
    bool electronsShown_ = false;
    TElectronScreen electrons_;
    TElectronLanding landing_;
    TElectronFlow electronFlow_;
    TElectronRandom random_;
    std::optional<std::uint64_t> fixedSeed_;
    std::uint64_t seed_ = 1;
    bool screenFaceChanged_ = false;
    int steppedVoltage_ = DefaultVoltage;
};

}  // namespace keilfeld
