// The C functions the page calls: the one boundary between the page's script and the core.
// Each is a thin call into the page's core; none lets an exception out.

#include "scene/fringe_layout.hpp"
#include "scene/ruler_marks.hpp"
#include "scene/scene_geometry.hpp"
#include "scene/screen_face_geometry.hpp"
#include "scene/series_plot_layout.hpp"
#include "scene/session_texts.hpp"
#include "simulation/fringes.hpp"
#include "texts/electron_texts.hpp"
#include "texts/measurement_texts.hpp"
#include "texts/series_export.hpp"
#include "texts/series_texts.hpp"
#include "texts/settings.hpp"
#include "texts/voltage_readout.hpp"
#include "web/json_text.hpp"
#include "web/page_core.hpp"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdio>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#ifdef __EMSCRIPTEN__
#include <emscripten/emscripten.h>
#define KEILFELD_EXPORT extern "C" EMSCRIPTEN_KEEPALIVE
#else
#define KEILFELD_EXPORT extern "C"
#endif

namespace {
using keilfeld::TPixelRect;
using keilfeld::web::TPageCore;

TPageCore& Core()
{
    static TPageCore core;
    return core;
}

// A rectangle handed out as left, top, width, height (width 0: none).
int* RectOut(const TPixelRect& rect)
{
    static int out[4];
    out[0] = rect.Left;
    out[1] = rect.Top;
    out[2] = rect.IsEmpty() ? 0 : rect.Width;
    out[3] = rect.IsEmpty() ? 0 : rect.Height;
    return out;
}

keilfeld::TSceneSession& Session() { return Core().Session(); }

// A text handed out, valid until the next one.
const char* TextOut(std::string text)
{
    static std::string out;
    out = std::move(text);
    return out.c_str();
}

// What the page types into the readout, as UTF-8: more than a voltage ever needs is cut off,
// so that no input costs more than this.
std::array<char, 256> entry;

// The page's address query as the page hands it over, and the settings read from it.
std::string query;
keilfeld::TSettingsReader linkSettings;
std::vector<std::string> linkMessages;
}  // namespace

KEILFELD_EXPORT std::uint32_t* kf_pixels() { return Session().Picture().Model().Data(); }
KEILFELD_EXPORT int kf_width() { return keilfeld::SceneWidth; }
KEILFELD_EXPORT int kf_height() { return keilfeld::SceneHeight; }
KEILFELD_EXPORT void kf_set_voltage(int position) { Session().SetVoltage(position); }
KEILFELD_EXPORT void kf_set_speed(int speed) { Session().SetSpeed(speed); }
KEILFELD_EXPORT void kf_set_sides(int left, int right) { Session().SetSides(left != 0, right != 0); }
KEILFELD_EXPORT void kf_set_paused(int paused) { Session().SetPaused(paused != 0); }
KEILFELD_EXPORT int kf_paused() { return Session().Paused() ? 1 : 0; }
KEILFELD_EXPORT void kf_start(int speed) { Core().Start(speed); }
KEILFELD_EXPORT void kf_end() { Core().End(); }
KEILFELD_EXPORT int kf_run(int maxSteps, double budgetMs) { return Core().Run(maxSteps, budgetMs); }
KEILFELD_EXPORT int kf_running() { return Session().Running() ? 1 : 0; }
// "Vorlauf". A link's run goes ahead to its step count through kf_hold_next_run.
KEILFELD_EXPORT void kf_run_ahead_to_screen(int speed) { Core().RunAheadToScreen(speed); }
KEILFELD_EXPORT int kf_running_ahead() { return Session().RunningAhead() ? 1 : 0; }
KEILFELD_EXPORT int kf_can_run_ahead() { return Session().CanRunAheadToScreen() ? 1 : 0; }
KEILFELD_EXPORT double kf_steps() { return static_cast<double>(Session().Steps()); }
KEILFELD_EXPORT int kf_active_count() { return Session().Running() ? Session().ActiveWaveFronts() : 0; }
KEILFELD_EXPORT const char* kf_error() { return Core().Error().c_str(); }

KEILFELD_EXPORT void kf_set_fringes(int shown) { Session().SetFringesShown(shown != 0); }
KEILFELD_EXPORT int kf_fringes_changed() { return Session().TakeFringesChanged() ? 1 : 0; }
// The intensity at each of the paint box's columns, 0 to 2.
KEILFELD_EXPORT const float* kf_fringe_intensity() { return Session().Fringes().Intensity().data(); }
KEILFELD_EXPORT int kf_fringe_columns() { return keilfeld::TFringeProfile::Columns; }
KEILFELD_EXPORT int kf_fringe_reached() { return Session().Fringes().Reached() ? 1 : 0; }
KEILFELD_EXPORT int kf_fringe_maximum_count() { return Session().Fringes().MaximumCount(); }
KEILFELD_EXPORT double kf_fringe_spacing() { return Session().Fringes().MeanSpacing(); }

// Where the scene's parts lie (scene_geometry.hpp): a rectangle by its index, the screen bar,
// the fringes' curve strip, all the fringes paint, in that order.
KEILFELD_EXPORT int* kf_scene_rect(int part)
{
    constexpr TPixelRect Parts[] = {keilfeld::SceneRect, keilfeld::ScenePaintBox, keilfeld::FringeBarRect,
                                    keilfeld::FringeCurveRect, keilfeld::FringeOverlayRect};
    return RectOut(part >= 0 && part < static_cast<int>(std::size(Parts)) ? Parts[part] : TPixelRect{});
}

// The fringes' curve (its row for intensity 0 and its height for the two beams' brightest)
// and their caption's top left corner.
KEILFELD_EXPORT int* kf_fringe_layout()
{
    static int out[] = {keilfeld::FringeCurveBaseRow, keilfeld::FringeCurveHeight, keilfeld::FringeCaptionLeft,
                        keilfeld::FringeCaptionTop};
    return out;
}

// The scene at the screen's resolution (scale 1: the model itself). Returns 0 when the scale
// is refused and the model is shown. The page then draws the captions into the label's pixels
// (image data's layout) over the label's area (left, top, width, height) and shows it.
KEILFELD_EXPORT int kf_set_display_scale(double scale) { return Core().SetDisplayScale(scale) ? 1 : 0; }
KEILFELD_EXPORT int* kf_display_label_area(int label)
{
    return RectOut(Core().Painter().LabelArea(Session().Picture().DisplayGrid(), label));
}
KEILFELD_EXPORT std::uint32_t* kf_display_label_pixels(int label)
{
    return Core().Painter().LabelPixels(Session().Picture().DisplayGrid(), label);
}
KEILFELD_EXPORT void kf_show_display() { Core().ShowDisplay(); }
// "Helle Darstellung"; 0 when refused (the dark view stays).
KEILFELD_EXPORT int kf_set_light_view(int light) { return Core().SetLightView(light != 0) ? 1 : 0; }
// The 1x picture as shown (the light view's where it is on), for the copy.
KEILFELD_EXPORT const std::uint32_t* kf_model_as_shown() { return Core().ModelAsShown().Data(); }
KEILFELD_EXPORT const std::uint32_t* kf_shown_pixels() { return Session().Picture().Shown().Data(); }
KEILFELD_EXPORT int kf_shown_width() { return Session().Picture().Shown().Width(); }
KEILFELD_EXPORT int kf_shown_height() { return Session().Picture().Shown().Height(); }

// The area of the shown picture changed since the last call: left, top, width, height (width 0: none).
KEILFELD_EXPORT int* kf_take_dirty() { return RectOut(Session().Picture().TakeShownDirty()); }

// The trace tool's printed text for the run so far, as 16 hexadecimal digits of its hash.
KEILFELD_EXPORT const char* kf_trace_hash()
{
    static char text[17];
    std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(Core().TraceHash()));
    return text;
}

// "Einzelelektronen" and the face-on screen ("Schirmbild").
KEILFELD_EXPORT void kf_set_electrons(int shown) { Session().SetElectronsShown(shown != 0); }
KEILFELD_EXPORT int kf_electrons_shown() { return Session().ElectronsShown() ? 1 : 0; }
// The rate's bar, 0 to 400 (a hundred positions for each power of ten), and its rate per second.
KEILFELD_EXPORT void kf_set_electron_rate_position(int position) { Session().ElectronFlow().SetPosition(position); }
KEILFELD_EXPORT int kf_electron_rate_position() { return Session().ElectronFlow().Position(); }
KEILFELD_EXPORT int kf_electron_rate() { return Session().ElectronFlow().Rate(); }
// The electrons due by the page's clock (microseconds) landed; how many, -1 after a fault
// (kf_error says which; the run has ended).
KEILFELD_EXPORT double kf_land_due_electrons(double nowMicroseconds)
{
    return static_cast<double>(Core().LandDueElectrons(static_cast<std::int64_t>(nowMicroseconds)));
}
// count electrons at once on the wave fronts as they are (tests, worksheets); -1 after a fault.
KEILFELD_EXPORT double kf_land_electrons_now(double count)
{
    return static_cast<double>(Core().LandElectronsNow(count > 0 ? static_cast<std::int64_t>(count) : 0));
}
KEILFELD_EXPORT void kf_clear_electrons() { Session().ClearElectrons(); }
KEILFELD_EXPORT double kf_electron_count() { return static_cast<double>(Session().Electrons().Count()); }
KEILFELD_EXPORT int kf_electron_stages_reached() { return Session().Electrons().StagesReached(); }
// The trace tool's "electron K COLUMN ROW" lines for the electrons so far, as 16 hexadecimal
// digits of their hash.
KEILFELD_EXPORT const char* kf_electron_hash()
{
    static char text[17];
    std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(Session().Electrons().Hash()));
    return text;
}
// A fixed seed for every start from now on (0 to 4294967295); negative: the clock's. The seed
// of the current run, in decimal digits.
KEILFELD_EXPORT void kf_set_electron_seed(double seed)
{
    if (seed >= 0 && seed <= static_cast<double>(keilfeld::MaxSettingSeed))
        Session().SetElectronSeed(static_cast<std::uint64_t>(seed));
    else
        Session().SetElectronSeed(std::nullopt);
}
KEILFELD_EXPORT const char* kf_electron_seed() { return TextOut(std::to_string(Session().ElectronSeed())); }
KEILFELD_EXPORT int kf_screen_face_shown() { return Session().ScreenFaceShown() ? 1 : 0; }
KEILFELD_EXPORT int kf_screen_face_changed() { return Session().TakeScreenFaceChanged() ? 1 : 0; }
// The panel painted as it stands (image data's layout, ScreenFacePanelRect's size); 0 when
// there is no memory for it.
KEILFELD_EXPORT const std::uint32_t* kf_screen_face_pixels()
{
    const keilfeld::TPixelImage* image = Core().PaintScreenFace();
    return image ? image->Data() : nullptr;
}
// Where the panel's parts lie (screen_face_geometry.hpp), by index: the panel, the title row,
// the face, the histogram, the fringes' text, the rate's label, the rate's bar, "Schirm
// löschen", the stages' title, then the five stages' labels and the five stages' copies.
// The panel's left edge in the window's layout comes with kf_screen_face_left.
KEILFELD_EXPORT int* kf_screen_face_rect(int part)
{
    using namespace keilfeld;
    constexpr TPixelRect Parts[] = {ScreenFacePanelRect,      ScreenFaceTitleRect,      ScreenFaceRect,
                                    ScreenFaceHistogramRect,  ScreenFaceFringeTextRect, ElectronRateLabelRect,
                                    ElectronRateBarRect,      ElectronClearButtonRect,  ElectronStagesTitleRect,
                                    ScreenFaceMeasurementRect};
    constexpr int Fixed = static_cast<int>(std::size(Parts));
    if (part >= 0 && part < Fixed)
        return RectOut(Parts[part]);
    if (part >= Fixed && part < Fixed + ElectronStageCount)
        return RectOut(ElectronStageLabelRect(part - Fixed));
    if (part >= Fixed + ElectronStageCount && part < Fixed + 2 * ElectronStageCount)
        return RectOut(ElectronStageRect(part - Fixed - ElectronStageCount));
    return RectOut(TPixelRect{});
}
KEILFELD_EXPORT int kf_screen_face_left() { return keilfeld::ScreenFacePanelLeft; }
KEILFELD_EXPORT int kf_electron_stage_count() { return keilfeld::ElectronStageCount; }
// The panel's texts: a stage's count ("3.000"), the count so far ("3.412 Elektronen"), the
// rate's label, and what a screen reader says of the panel.
// The lines under the fringes' caption on the face-on screen, one per line.
KEILFELD_EXPORT const char* kf_screen_face_measurement()
{
    std::string text;
    for (const std::string& line : keilfeld::ScreenFaceMeasurementLines(Session()))
        text += (text.empty() ? "" : "\n") + line;
    return TextOut(std::move(text));
}
KEILFELD_EXPORT const char* kf_electron_stage_text(int stage)
{
    const auto& stages = keilfeld::TElectronScreen::Stages;
    return TextOut(stage >= 0 && static_cast<std::size_t>(stage) < stages.size()
                       ? keilfeld::GroupedNumber(stages[static_cast<std::size_t>(stage)])
                       : std::string());
}
KEILFELD_EXPORT const char* kf_electron_count_text()
{
    return TextOut(keilfeld::ElectronCountText(Session().Electrons().Count()));
}
KEILFELD_EXPORT const char* kf_electron_rate_text()
{
    return TextOut(keilfeld::ElectronRateText(Session().ElectronFlow().Rate()));
}
KEILFELD_EXPORT const char* kf_screen_face_description(int separator)
{
    return TextOut(keilfeld::ScreenFaceDescriptionOf(Session(), static_cast<char32_t>(separator)));
}

// The texts the page shows, in the window's words: the readout of a bar position with the
// page's decimal separator (a Unicode code point), and the bar position of a typed voltage
// (the page writes up to kf_entry_capacity() bytes of UTF-8 at kf_entry(); -1: no voltage).
KEILFELD_EXPORT const char* kf_voltage_text(int position, int separator)
{
    return TextOut(keilfeld::FormatVoltageReadout(position, static_cast<char32_t>(separator)));
}
KEILFELD_EXPORT const char* kf_locked_readout_text() { return keilfeld::LockedReadoutToolTip; }
KEILFELD_EXPORT char* kf_entry() { return entry.data(); }
KEILFELD_EXPORT int kf_entry_capacity() { return static_cast<int>(entry.size()); }
KEILFELD_EXPORT int kf_voltage_from_entry(int bytes)
{
    const std::size_t size = bytes < 0 ? 0 : std::min(static_cast<std::size_t>(bytes), entry.size());
    return keilfeld::VoltagePositionFromEntry(std::string_view(entry.data(), size)).value_or(-1);
}
// What the scene shows, in words, for the screen reader; the fringes' caption.
KEILFELD_EXPORT const char* kf_scene_description(int separator)
{
    return TextOut(keilfeld::DescribeSession(Session(), static_cast<char32_t>(separator)));
}
KEILFELD_EXPORT const char* kf_fringe_caption(int separator)
{
    return TextOut(keilfeld::FringeCaptionOf(Session(), static_cast<char32_t>(separator)));
}
// Where the caption of that size (the page's font) goes: left, top, width, height.
KEILFELD_EXPORT int* kf_fringe_caption_box(int width, int height)
{
    return RectOut(keilfeld::FringeCaptionBox(Session().Fringes(), width, height));
}
// The fringes' colours in the dark (0) or the light view: the bar where none arrives and at
// the brightest, the curve, the caption's text and its ground, each as 0xBBGGRR.
KEILFELD_EXPORT const int* kf_fringe_palette(int light)
{
    static int out[5];
    const keilfeld::TFringePalette palette = keilfeld::FringePalette(light != 0);
    const keilfeld::TColor colors[] = {palette.BarNone, palette.BarFull, palette.Curve, palette.CaptionText,
                                       palette.CaptionBackground};
    for (std::size_t k = 0; k < std::size(colors); ++k)
        out[k] = static_cast<int>(colors[k]);
    return out;
}

// The settings a link gives: the page writes its address's query (UTF-8, percent-encoded as
// the address has it) into kf_query_room(bytes), 0 when longer than any query is read, and
// kf_read_query(bytes) reads it (-1: the query was too long) and returns the number of
// messages. Each setting then: -1 where not given; the halves as 1 left + 2 right.
KEILFELD_EXPORT char* kf_query_room(int bytes)
{
    if (bytes < 0 || static_cast<std::size_t>(bytes) > keilfeld::TSettingsReader::MaxQueryBytes)
        return nullptr;
    query.assign(static_cast<std::size_t>(bytes), '\0');
    return query.data();
}
KEILFELD_EXPORT int kf_read_query(int bytes)
{
    linkSettings = keilfeld::TSettingsReader{};
    if (bytes < 0)
        linkSettings.RefuseLongQuery();
    else
        linkSettings.ReadQuery(std::string_view(query).substr(0, static_cast<std::size_t>(bytes)));
    linkMessages = linkSettings.Messages();
    return static_cast<int>(linkMessages.size());
}
KEILFELD_EXPORT const char* kf_query_message(int index)
{
    return index >= 0 && static_cast<std::size_t>(index) < linkMessages.size()
               ? linkMessages[static_cast<std::size_t>(index)].c_str()
               : "";
}
KEILFELD_EXPORT int kf_query_voltage() { return linkSettings.Settings().Voltage.value_or(-1); }
KEILFELD_EXPORT int kf_query_speed() { return linkSettings.Settings().Speed.value_or(-1); }
KEILFELD_EXPORT int kf_query_sides()
{
    const std::optional<keilfeld::TSidesShown> sides = linkSettings.Settings().Sides;
    return sides ? (sides->Left ? 1 : 0) + (sides->Right ? 2 : 0) : -1;
}
KEILFELD_EXPORT int kf_query_fringes()
{
    const std::optional<bool> fringes = linkSettings.Settings().Fringes;
    return fringes ? (*fringes ? 1 : 0) : -1;
}
KEILFELD_EXPORT int kf_query_electrons()
{
    const std::optional<bool> electrons = linkSettings.Settings().Electrons;
    return electrons ? (*electrons ? 1 : 0) : -1;
}
KEILFELD_EXPORT double kf_query_seed()
{
    const std::optional<std::uint32_t> seed = linkSettings.Settings().Seed;
    return seed ? static_cast<double>(*seed) : -1;
}
KEILFELD_EXPORT double kf_query_steps() { return static_cast<double>(linkSettings.Settings().Steps.value_or(-1)); }

// The settings as a link's query, for the address bar: steps 0 leaves the step count out, a
// negative seed the seed.
KEILFELD_EXPORT const char* kf_settings_query(int voltage, int speed, int left, int right, int fringes, int electrons,
                                              double steps, double seed)
{
    keilfeld::TSettings settings;
    settings.Voltage = std::clamp(voltage, 0, 8000);
    settings.Speed = std::clamp(speed, 1, 40);
    settings.Sides = keilfeld::TSidesShown{left != 0, right != 0};
    settings.Fringes = fringes != 0;
    settings.Electrons = electrons != 0;
    if (seed >= 0 && seed <= static_cast<double>(keilfeld::MaxSettingSeed))
        settings.Seed = static_cast<std::uint32_t>(seed);
    if (steps >= 1 && steps <= static_cast<double>(keilfeld::MaxSettingSteps))
        settings.Steps = static_cast<std::int64_t>(steps);
    return TextOut(keilfeld::SettingsQuery(settings));
}

// The next run goes ahead to the end of this step, unpaced, and holds itself there (a link's
// step count); 0: it runs freely.
KEILFELD_EXPORT void kf_hold_next_run(double step)
{
    Session().HoldNextRunAt(
        step >= 1 && step <= static_cast<double>(keilfeld::MaxSettingSteps) ? static_cast<std::int64_t>(step) : 0);
}

// --- "Messreihe": the series the page holds as long as it is open ---------------------------
namespace {
keilfeld::TSeriesModel& Series() { return Core().Series(); }

// A list of texts as a JSON array.
template <class TTexts>
std::string JsonTexts(const TTexts& texts)
{
    std::string out = "[";
    for (const std::string& text : texts)
        out += (out.size() > 1 ? "," : "") + keilfeld::web::JsonString(text);
    return out + "]";
}

std::string JsonPoint(double x, double y)
{
    return "[" + keilfeld::web::JsonNumber(x) + "," + keilfeld::web::JsonNumber(y) + "]";
}

std::string JsonLine(const keilfeld::TRulerLine& line)
{
    using keilfeld::web::JsonNumber;
    return "[" + JsonNumber(line.From.X) + "," + JsonNumber(line.From.Y) + "," + JsonNumber(line.To.X) + "," +
           JsonNumber(line.To.Y) + "]";
}

keilfeld::TRulerPart RulerPartOf(int part)
{
    using keilfeld::TRulerPart;
    return part == 1   ? TRulerPart::EndA
           : part == 2 ? TRulerPart::EndB
           : part == 3 ? TRulerPart::Body
                       : TRulerPart::None;
}
int RulerPartNumber(keilfeld::TRulerPart part)
{
    using keilfeld::TRulerPart;
    return part == TRulerPart::EndA ? 1 : part == TRulerPart::EndB ? 2 : part == TRulerPart::Body ? 3 : 0;
}
}  // namespace

// "Messwert übernehmen": 0 after a fault (kf_error says which; the run has ended).
KEILFELD_EXPORT int kf_series_take_reading() { return Core().TakeReading() ? 1 : 0; }
// "Zeile entfernen": 0 with no row selected.
KEILFELD_EXPORT int kf_series_remove_selected() { return Series().RemoveSelected() ? 1 : 0; }
KEILFELD_EXPORT void kf_series_clear() { Series().Clear(); }
// A row by its index; -1 (or one that does not exist) selects none.
KEILFELD_EXPORT void kf_series_select(int row)
{
    Series().Select(row >= 0 ? std::optional<std::size_t>(static_cast<std::size_t>(row)) : std::nullopt);
}
KEILFELD_EXPORT int kf_series_selected()
{
    const std::optional<std::size_t> row = Series().Selected();
    return row ? static_cast<int>(*row) : -1;
}
// The plot's view: 0 spacing against the voltage, 1 measured against predicted.
KEILFELD_EXPORT void kf_series_set_view(int view)
{
    Series().SetView(view == 1 ? keilfeld::TSeriesPlotView::MeasuredOverPredicted
                               : keilfeld::TSeriesPlotView::SpacingOverVoltage);
}
KEILFELD_EXPORT int kf_series_view()
{
    return Series().View() == keilfeld::TSeriesPlotView::MeasuredOverPredicted ? 1 : 0;
}
KEILFELD_EXPORT double kf_series_revision() { return static_cast<double>(Series().Revision()); }
KEILFELD_EXPORT int kf_series_row_count() { return static_cast<int>(Series().RowCount()); }
// The table as the clipboard takes it, and the CSV file's bytes (UTF-8, with its byte order mark).
KEILFELD_EXPORT const char* kf_series_tab_text() { return TextOut(keilfeld::SeriesTabText(Series().Series())); }
KEILFELD_EXPORT const char* kf_series_csv_text() { return TextOut(keilfeld::SeriesCsvText(Series().Series())); }
// The table's cells as JSON: {"titles": [...], "rows": [[...], ...]}.
KEILFELD_EXPORT const char* kf_series_cells()
{
    std::string rows;
    for (const keilfeld::TMeasurementRow& row : Series().Series().Rows())
        rows += (rows.empty() ? "" : ",") + JsonTexts(keilfeld::SeriesRowCells(row));
    return TextOut("{\"titles\":" + JsonTexts(keilfeld::SeriesColumnTitles()) + ",\"rows\":[" + rows + "]}");
}
// The plot painted as it stands (image data's layout, 300 x 220); 0 when there is no memory for it.
KEILFELD_EXPORT const std::uint32_t* kf_series_plot_pixels()
{
    const keilfeld::TPixelImage* image = Core().PaintPlot();
    return image ? image->Data() : nullptr;
}
KEILFELD_EXPORT int kf_series_plot_width() { return keilfeld::SeriesPlotWidth; }
KEILFELD_EXPORT int kf_series_plot_height() { return keilfeld::SeriesPlotHeight; }
// The texts the page writes over the plot, as JSON: [{"text", "x", "y", "h": 0 left, 1 centre,
// 2 right, "v": 0 top, 1 middle, 2 bottom}, ...]; and each row's points in the plot's pixels,
// [{"measured": [x, y] or null, "predicted": ...}, ...].
KEILFELD_EXPORT const char* kf_series_plot_texts()
{
    const auto& rows = Series().Series().Rows();
    std::string out;
    for (const keilfeld::TPlotText& text :
         keilfeld::SeriesPlotTexts(keilfeld::SeriesPlotScaleOf(rows, Series().View()), Series().View()))
        out += (out.empty() ? "" : ",") + std::string("{\"text\":") + keilfeld::web::JsonString(text.Text) +
               ",\"x\":" + std::to_string(text.X) + ",\"y\":" + std::to_string(text.Y) +
               ",\"h\":" + std::to_string(static_cast<int>(text.Horizontal)) +
               ",\"v\":" + std::to_string(static_cast<int>(text.Vertical)) + "}";
    return TextOut("[" + out + "]");
}
KEILFELD_EXPORT const char* kf_series_plot_points()
{
    const auto& rows = Series().Series().Rows();
    const keilfeld::TSeriesPlotScale scale = keilfeld::SeriesPlotScaleOf(rows, Series().View());
    const auto point = [](const std::optional<keilfeld::TPlotPoint>& p) {
        return p ? JsonPoint(p->X, p->Y) : std::string("null");
    };
    std::string out;
    for (const keilfeld::TMeasurementRow& row : rows) {
        const keilfeld::TRowPlotPoints points = keilfeld::RowPlotPoints(scale, Series().View(), row);
        out += (out.empty() ? "" : ",") + std::string("{\"measured\":") + point(points.Measured) +
               ",\"predicted\":" + point(points.Predicted) + "}";
    }
    return TextOut("[" + out + "]");
}
// The panel's and the ruler's words, as JSON, so that the page says what the window says.
KEILFELD_EXPORT const char* kf_series_words()
{
    using keilfeld::web::JsonString;
    const std::pair<const char*, const char*> words[] = {
        {"panelTitle", keilfeld::SeriesPanelTitle},
        {"takeReading", keilfeld::TakeReadingCaption},
        {"removeRow", keilfeld::RemoveRowCaption},
        {"newSeries", keilfeld::NewSeriesCaption},
        {"copyTable", keilfeld::CopyTableCaption},
        {"saveCsv", keilfeld::SaveCsvCaption},
        {"fileName", keilfeld::SeriesFileName},
        {"plotName", keilfeld::SeriesPlotName},
        {"rulerCaption", keilfeld::RulerCaption},
        {"rulerName", keilfeld::RulerName},
        {"viewSwitchName", keilfeld::PlotViewSwitchName},
        {"discardQuestion", keilfeld::DiscardSeriesQuestion},
        {"discard", keilfeld::DiscardCaption},
        {"cancel", keilfeld::CancelCaption},
    };
    std::string out = "{";
    for (const auto& [key, text] : words)
        out += JsonString(key) + ":" + JsonString(text) + ",";
    out += "\"viewTitles\":" + JsonTexts(std::array<std::string, 2>{
                                   keilfeld::SeriesPlotViewTitle(keilfeld::TSeriesPlotView::SpacingOverVoltage),
                                   keilfeld::SeriesPlotViewTitle(keilfeld::TSeriesPlotView::MeasuredOverPredicted)});
    return TextOut(out + "}");
}
// "Messreihe: 5 Messwerte", "Tabelle mit 5 Messwerten kopiert" for the series as it stands.
KEILFELD_EXPORT const char* kf_series_summary() { return TextOut(keilfeld::SeriesSummary(Series().RowCount())); }
KEILFELD_EXPORT const char* kf_table_copied_text() { return TextOut(keilfeld::TableCopiedText(Series().RowCount())); }

// --- "Lineal": parts are 0 none, 1 end A, 2 end B, 3 the whole tape; places in the scene's
// layout pixels.
KEILFELD_EXPORT void kf_ruler_set_shown(int shown) { Core().Ruler().SetShown(shown != 0); }
KEILFELD_EXPORT int kf_ruler_shown() { return Core().Ruler().Shown() ? 1 : 0; }
// The part a pointer at (x, y) grabs; it becomes the part the keys move.
KEILFELD_EXPORT int kf_ruler_part_at(double x, double y)
{
    const keilfeld::TRulerPart part = Core().Ruler().PartAt({x, y});
    Core().Ruler().Grab(part);
    return RulerPartNumber(part);
}
// Keys 1, 2, 0: the part the keys move.
KEILFELD_EXPORT void kf_ruler_grab(int part) { Core().Ruler().Grab(RulerPartOf(part)); }
KEILFELD_EXPORT int kf_ruler_grabbed() { return RulerPartNumber(Core().Ruler().Grabbed()); }
KEILFELD_EXPORT void kf_ruler_set_end(int part, double x, double y)
{
    Core().Ruler().SetEnd(RulerPartOf(part), {x, y});
}
KEILFELD_EXPORT void kf_ruler_move_by(int part, double dx, double dy)
{
    Core().Ruler().MoveBy(RulerPartOf(part), dx, dy);
}
// An arrow key's step (dx, dy each -1, 0 or 1) for the grabbed part; large: Shift's.
KEILFELD_EXPORT void kf_ruler_step(int dx, int dy, int large)
{
    Core().Ruler().Step(Core().Ruler().Grabbed(), std::clamp(dx, -1, 1), std::clamp(dy, -1, 1), large != 0);
}
// What the page draws, as JSON: {"a": [x, y], "b": [x, y], "tape": [x0, y0, x1, y1], "caps":
// [...], "ticks": [...], "anchor": [x, y], "label": "200,0 px = 26,3 λ"}.
KEILFELD_EXPORT const char* kf_ruler_marks()
{
    const keilfeld::TRuler& ruler = Core().Ruler();
    const keilfeld::TRulerMarks marks = keilfeld::RulerMarksOf(ruler, keilfeld::RulerWavelengthOf(Session()));
    const auto lines = [](const std::vector<keilfeld::TRulerLine>& list) {
        std::string out;
        for (const keilfeld::TRulerLine& line : list)
            out += (out.empty() ? "" : ",") + JsonLine(line);
        return "[" + out + "]";
    };
    return TextOut("{\"a\":" + JsonPoint(ruler.A().X, ruler.A().Y) + ",\"b\":" + JsonPoint(ruler.B().X, ruler.B().Y) +
                   ",\"tape\":" + JsonLine(marks.Tape) + ",\"caps\":" + lines(marks.Caps) + ",\"ticks\":" +
                   lines(marks.Ticks) + ",\"anchor\":" + JsonPoint(marks.LabelAnchor.X, marks.LabelAnchor.Y) +
                   ",\"label\":" + keilfeld::web::JsonString(marks.Label) + "}");
}
