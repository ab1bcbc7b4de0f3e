// The browser's side of the core: owns the page's simulation state, its one run and its scene
// picture, and gives the page plain C functions. The page holds the controls and the pause; this file
// holds everything the simulation and the drawing keep, so that the rest of the page never
// touches the core's state directly.

#include "canvas.hpp"
#include "draw_wave_front.hpp"
#include "extended.hpp"
#include "fault_texts.hpp"
#include "fpu_errors.hpp"
#include "fringes.hpp"
#include "pixel_image.hpp"
#include "run_loop.hpp"
#include "scene_display.hpp"
#include "scene_pictures.hpp"
#include "table_text.hpp"
#include "wave_fronts.hpp"

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <exception>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#ifdef __EMSCRIPTEN__
#include <emscripten/emscripten.h>
#define KEILFELD_EXPORT extern "C" EMSCRIPTEN_KEEPALIVE
#else
#define KEILFELD_EXPORT extern "C"
#endif

namespace keilfeld::web {
namespace {

constexpr int SceneWidth = 600;
constexpr int SceneHeight = 710;
constexpr TPixelRect PaintBoxRect{0, 0, 600, 703};
constexpr TPixelRect WholeScene{0, 0, SceneWidth, SceneHeight};

std::vector<std::uint32_t> Decoded(const std::uint32_t* runs, std::size_t size)
{
    std::vector<std::uint32_t> pixels;
    pixels.reserve(static_cast<std::size_t>(SceneWidth) * SceneHeight);
    for (std::size_t i = 0; i + 1 < size; i += 2)
        pixels.insert(pixels.end(), runs[i], runs[i + 1]);
    pixels.resize(static_cast<std::size_t>(SceneWidth) * SceneHeight);
    return pixels;
}

// 64-bit FNV-1a over the text the trace tool prints for the same run: the page's numbers can
// be compared with the tool's without carrying the text.
class TTraceHash {
public:
    void Reset() { hash_ = Offset; }
    void Add(const char* text, std::uint64_t& hash) const
    {
        for (const char* c = text; *c; ++c)
            hash = (hash ^ static_cast<unsigned char>(*c)) * Prime;
    }
    void Add(const char* text) { Add(text, hash_); }
    // The events so far followed by the table as it stands.
    std::uint64_t WithTable(const TWaveFrontTable& WaveFronts) const
    {
        std::uint64_t hash = hash_;
        char line[WavePointLineSize];
        for (int k = 1; k <= WaveFrontCount; ++k)
            for (int p = 0; p < 4; ++p) {
                FormatWavePointLine(k, p, WaveFronts[k][p], line);
                Add(line, hash);
            }
        return hash;
    }

private:
    static constexpr std::uint64_t Offset = 0xcbf29ce484222325ull;
    static constexpr std::uint64_t Prime = 0x100000001b3ull;
    std::uint64_t hash_ = Offset;
};

class TBrowserScene final : public TPixelSource, public TRunHost, public TDrawHost {
public:
    TBrowserScene()
        : charged_(Decoded(ChargedSceneRuns, ChargedSceneRunsSize)),
          blank_(Decoded(BlankSceneRuns, BlankSceneRunsSize)),
          pixels_(charged_)
    {
        InitFloatingPointEnvironment();
        dirty_ = WholeScene;
    }

    std::uint32_t* Buffer() { return pixels_.data(); }

    // The picture the page shows: at scale 1 the model itself, at any other a display copy at
    // the screen's resolution, whose captions the page draws (LabelArea, LabelPixels) before
    // ShowDisplay. Returns whether the scale was taken (a copy too large for the memory is not).
    bool SetDisplayScale(double scale)
    {
        canvas_.Mirror = nullptr;
        display_.reset();
        dirty_ = WholeScene;
        if (scale == 1.0)
            return true;
        try {
            display_ = std::make_unique<TSceneDisplay>(scale, SceneWidth, SceneHeight, PaintBoxRect);
        } catch (const std::exception&) {
            return false;
        }
        return true;
    }
    TSceneDisplay* Display() { return display_.get(); }
    void ShowDisplay()
    {
        if (!display_)
            return;
        display_->Compose(charged_shown_);
        display_->Copy().ShowModel(Pixels(), FixedPixels());
        canvas_.Mirror = &display_->Copy().Mirror();
    }
    const std::uint32_t* ShownPixels() const { return display_ ? display_->Copy().Image().Data() : pixels_.data(); }
    int ShownWidth() const { return display_ ? display_->Copy().Image().Width() : SceneWidth; }
    int ShownHeight() const { return display_ ? display_->Copy().Image().Height() : SceneHeight; }

    // The voltage bar's position: the field at once, the signs shown or blanked.
    void SetVoltage(int position)
    {
        voltage_ = position;
        state_.FieldStrength = static_cast<Extended>(-position);
        const bool charged = position != 0;
        if (charged == charged_shown_)
            return;
        charged_shown_ = charged;
        if (display_)
            display_->Compose(charged_shown_);
        for (const TSceneLabelArea& area : SceneLabelAreas)
            if (area.Sign) {
                Repaint(area.Charged);
                Repaint(area.Blank);
            }
    }

    // Side boxes: the scene wiped; a held run shows its wave fronts again at once.
    void SetSides(bool left, bool right, bool held)
    {
        left_ = left;
        right_ = right;
        RefreshPaintBox();
        // Only the halves drawn interfere: the fringes follow at once, also while the run holds.
        if (fringesShown_)
            RefreshFringes();
        if (held && run_)
            for (int index = 1; index <= run_->ActiveCount(); ++index)
                if (state_.WaveFronts[index][0].Ticks > 0)
                    RedrawLastDrawing(state_.WaveFronts[index], *this, middleHigh_[static_cast<std::size_t>(index)]);
    }

    void Start(int speed)
    {
        speed_ = speed;
        state_.SpeedSetting = speed;
        state_.Paused = false;
        state_.Stopped = false;
        ClearFpuErrors();
        trace_.Reset();
        lastActive_ = 1;
        steps_ = 0;
        run_.emplace(state_, *this, TRunOptions{.Pacing = true});
        run_->Begin();
    }

    // Back to the state before any run: nothing drawn, the signs as laid out.
    void End()
    {
        run_.reset();
        state_ = TSimulationState{};
        steps_ = 0;
        voltage_ = 5000;
        if (!std::exchange(charged_shown_, true) && display_)
            display_->Compose(charged_shown_);
        Repaint(WholeScene);
        if (fringesShown_)
            RefreshFringes();
    }

    // "Intensität am Schirm": ticked, the profile at once from the wave fronts as they are;
    // during a run at the desktop's cadence of steps.
    void SetFringesShown(bool shown)
    {
        fringesShown_ = shown;
        if (shown)
            RefreshFringes();
    }
    // Whether the profile changed since the last call.
    bool TakeFringesChanged() { return std::exchange(fringesChanged_, false); }
    const TFringeProfile& Fringes() const { return fringes_; }

    // Up to maxSteps steps, ending early once budgetMs have passed. Returns the steps done,
    // or -1 when a floating-point fault ended the run (Error() says which).
    int Run(int maxSteps, double budgetMs)
    {
        if (!run_)
            return 0;
        int done = 0;
        try {
            done = StepFor(maxSteps, budgetMs);
        } catch (const EFault& fault) {
            // The simulation says what went wrong; the page says it in the window's words.
            error_ = FaultText(fault.Kind());
            run_.reset();
            return -1;
        } catch (const std::exception& fault) {
            error_ = fault.what();
            run_.reset();
            return -1;
        }
        return done;
    }

    bool Running() const { return run_.has_value(); }
    std::int64_t Steps() const { return steps_; }
    int ActiveCount() const { return run_ ? run_->ActiveCount() : 0; }
    const std::string& Error() const { return error_; }
    std::uint64_t TraceHash() const { return trace_.WithTable(state_.WaveFronts); }
    // The speed bar's position: taken up by the run at its next use.
    void SetSpeed(int speed)
    {
        speed_ = speed;
        state_.SpeedSetting = speed;
    }

    // The area of the shown picture changed since the last call.
    TPixelRect TakeDirty()
    {
        const TPixelRect dirty = dirty_.United(canvas_.TakeDirty());
        dirty_ = {};
        return display_ ? display_->Copy().TakeDirty() : dirty;
    }

    // The pixel source: the scene's own buffer, bytes red, green, blue, alpha.
    TPixelBuffer Pixels() override { return {pixels_.data(), SceneWidth, SceneHeight, SceneWidth}; }
    std::uint32_t PixelOf(std::uint32_t color) const override { return Rgba8Of(color); }

    // The run's host.
    void DrawWaveFront(int Index) override
    {
        middleHigh_[static_cast<std::size_t>(Index)] = keilfeld::DrawWaveFront(state_.WaveFronts[Index], *this);
    }
    int VoltagePosition() override { return voltage_; }
    int SpeedPosition() override { return speed_; }
    void RefreshPaintBox() override { Repaint(PaintBoxRect); }
    // The page's events come between slices of steps; nothing waits inside a step.
    void ProcessMessages() override {}
    void WaveFrontRecycled(std::int64_t Step, int Index) override
    {
        char line[64];
        std::snprintf(line, sizeof line, "recycle %lld %d\n", static_cast<long long>(Step), Index);
        trace_.Add(line);
    }
    void StepEnded(std::int64_t Step, int ActiveCount) override
    {
        if (fringesShown_ && Step % TFringeProfile::RefreshSteps == 0)
            RefreshFringes();
        if (ActiveCount == lastActive_)
            return;
        char line[64];
        std::snprintf(line, sizeof line, "active %lld %d\n", static_cast<long long>(Step), ActiveCount);
        trace_.Add(line);
        lastActive_ = ActiveCount;
    }

    // The drawing's host.
    bool LeftSideChecked() override { return left_; }
    bool RightSideChecked() override { return right_; }
    TCanvas& PaintBoxCanvas() override { return canvas_; }

private:
    // The steps themselves, outside the handler's try block: a call made within one goes out
    // through JavaScript and back (the compiler's exceptions here are JavaScript's), and one
    // call per slice costs less than one per step.
    [[gnu::noinline]] int StepFor(int maxSteps, double budgetMs)
    {
        const auto start = std::chrono::steady_clock::now();
        const auto budget = std::chrono::duration<double, std::milli>(budgetMs);
        int done = 0;
        while (done < maxSteps) {
            run_->Step();
            ++done;
            ++steps_;
            // The clock is read every few steps: a step takes tens of microseconds.
            if ((done & 7) == 0 && std::chrono::steady_clock::now() - start >= budget)
                break;
        }
        return done;
    }

    void RefreshFringes()
    {
        // Before the first run there are no wave fronts, and no speed to take a period from.
        if (state_.SpeedSetting <= 0 || ActiveCount() <= 0)
            fringes_.Clear();
        else
            fringes_.Compute(state_.WaveFronts, ActiveCount(), left_, right_, EmissionInterval(state_.SpeedSetting));
        fringesChanged_ = true;
    }

    TPixelBuffer FixedPixels() const
    {
        const std::vector<std::uint32_t>& fixed = charged_shown_ ? charged_ : blank_;
        return {const_cast<std::uint32_t*>(fixed.data()), SceneWidth, SceneHeight, SceneWidth};
    }

    void Repaint(TPixelRect area)
    {
        area = area.Intersected(WholeScene);
        CopyPixels(Pixels(), FixedPixels(), area);
        dirty_ = dirty_.United(area);
        if (display_)
            display_->Copy().Repaint(area, Pixels(), FixedPixels());
    }

    TSimulationState state_;
    const std::vector<std::uint32_t> charged_, blank_;
    std::vector<std::uint32_t> pixels_;
    TCanvas canvas_{*this, PaintBoxRect};
    TPixelRect dirty_;
    bool charged_shown_ = true;
    int voltage_ = 5000;
    int speed_ = 20;
    bool left_ = true, right_ = true;
    std::optional<TSimulationRun> run_;
    std::array<bool, WaveFrontCount + 1> middleHigh_{};
    std::int64_t steps_ = 0;
    int lastActive_ = 1;
    TTraceHash trace_;
    std::string error_;
    std::unique_ptr<TSceneDisplay> display_;
    TFringeProfile fringes_;
    bool fringesShown_ = false;
    bool fringesChanged_ = false;
};

TBrowserScene& Scene()
{
    static TBrowserScene scene;
    return scene;
}

int dirtyRect[4];
int labelArea[4];
char hashText[17];

}  // namespace
}  // namespace keilfeld::web

using keilfeld::web::Scene;

KEILFELD_EXPORT std::uint32_t* kf_pixels() { return Scene().Buffer(); }
KEILFELD_EXPORT int kf_width() { return keilfeld::web::SceneWidth; }
KEILFELD_EXPORT int kf_height() { return keilfeld::web::SceneHeight; }
KEILFELD_EXPORT void kf_set_voltage(int position) { Scene().SetVoltage(position); }
KEILFELD_EXPORT void kf_set_speed(int speed) { Scene().SetSpeed(speed); }
KEILFELD_EXPORT void kf_set_sides(int left, int right, int held) { Scene().SetSides(left != 0, right != 0, held != 0); }
KEILFELD_EXPORT void kf_start(int speed) { Scene().Start(speed); }
KEILFELD_EXPORT void kf_end() { Scene().End(); }
KEILFELD_EXPORT int kf_run(int maxSteps, double budgetMs) { return Scene().Run(maxSteps, budgetMs); }
KEILFELD_EXPORT int kf_running() { return Scene().Running() ? 1 : 0; }
KEILFELD_EXPORT double kf_steps() { return static_cast<double>(Scene().Steps()); }
KEILFELD_EXPORT int kf_active_count() { return Scene().ActiveCount(); }
KEILFELD_EXPORT const char* kf_error() { return Scene().Error().c_str(); }

KEILFELD_EXPORT void kf_set_fringes(int shown) { Scene().SetFringesShown(shown != 0); }
KEILFELD_EXPORT int kf_fringes_changed() { return Scene().TakeFringesChanged() ? 1 : 0; }
// The intensity at each of the paint box's columns, 0 to 2.
KEILFELD_EXPORT const float* kf_fringe_intensity() { return Scene().Fringes().Intensity().data(); }
KEILFELD_EXPORT int kf_fringe_columns() { return keilfeld::TFringeProfile::Columns; }
KEILFELD_EXPORT int kf_fringe_reached() { return Scene().Fringes().Reached() ? 1 : 0; }
KEILFELD_EXPORT int kf_fringe_maximum_count() { return Scene().Fringes().MaximumCount(); }
KEILFELD_EXPORT double kf_fringe_spacing() { return Scene().Fringes().MeanSpacing(); }

// The scene at the screen's resolution (scale 1: the model itself). Returns 0 when the scale
// is refused and the model is shown. The page then draws the captions into the label's pixels
// (image data's layout) over the label's area (left, top, width, height) and shows it.
KEILFELD_EXPORT int kf_set_display_scale(double scale) { return Scene().SetDisplayScale(scale) ? 1 : 0; }
KEILFELD_EXPORT int* kf_display_label_area(int label)
{
    const keilfeld::TPixelRect area = Scene().Display()->LabelArea(label);
    keilfeld::web::labelArea[0] = area.Left;
    keilfeld::web::labelArea[1] = area.Top;
    keilfeld::web::labelArea[2] = area.Width;
    keilfeld::web::labelArea[3] = area.Height;
    return keilfeld::web::labelArea;
}
KEILFELD_EXPORT std::uint32_t* kf_display_label_pixels(int label) { return Scene().Display()->LabelPixels(label); }
KEILFELD_EXPORT void kf_show_display() { Scene().ShowDisplay(); }
KEILFELD_EXPORT const std::uint32_t* kf_shown_pixels() { return Scene().ShownPixels(); }
KEILFELD_EXPORT int kf_shown_width() { return Scene().ShownWidth(); }
KEILFELD_EXPORT int kf_shown_height() { return Scene().ShownHeight(); }

// The area of the shown picture changed since the last call: left, top, width, height (width 0: none).
KEILFELD_EXPORT int* kf_take_dirty()
{
    const keilfeld::TPixelRect dirty = Scene().TakeDirty();
    keilfeld::web::dirtyRect[0] = dirty.Left;
    keilfeld::web::dirtyRect[1] = dirty.Top;
    keilfeld::web::dirtyRect[2] = dirty.IsEmpty() ? 0 : dirty.Width;
    keilfeld::web::dirtyRect[3] = dirty.IsEmpty() ? 0 : dirty.Height;
    return keilfeld::web::dirtyRect;
}

// The trace tool's printed text for the run so far, as 16 hexadecimal digits of its hash.
KEILFELD_EXPORT const char* kf_trace_hash()
{
    std::snprintf(keilfeld::web::hashText, sizeof keilfeld::web::hashText, "%016llx",
                  static_cast<unsigned long long>(Scene().TraceHash()));
    return keilfeld::web::hashText;
}
