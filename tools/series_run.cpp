/*
 * Runs the simulation once for each voltage in the options, collects one row of fringe readings
 * from each run and writes the finished table. Each run builds its own scene and session, so no
 * state passes from one voltage to the next. The CSV file is opened before the first run and
 * committed after the last, and the tab-separated table goes to standard output just before that.
 * A run that throws ends the series with exit code 1, and then neither output gets a row.
 */
#include "tools/series_run.hpp"

#include "app/shown_argument.hpp"
#include "scene/headless_scene_run.hpp"
#include "scene/session_texts.hpp"
#include "simulation/fpu_errors.hpp"
#include "texts/fault_texts.hpp"
#include "texts/file_errors.hpp"
#include "texts/measurement_series.hpp"
#include "texts/series_export.hpp"
#include "texts/voltage_readout.hpp"
#include "tools/png_file.hpp"
#include "tools/progress_line.hpp"

#include <cstdio>
#include <exception>
#include <string>

namespace keilfeld::trace {

namespace {

// One voltage from the start, as a single trace run with --fringes computes it.
TMeasurementRow MeasureAt(const TTraceOptions& options, std::int32_t voltage)
{
    THeadlessSceneRun scene(THeadlessSceneRun::TBackground::BarePaintBox);
    TSceneSession& session = scene.Session;
    session.LeftSide = options.LeftSide();
    session.RightSide = options.RightSide();
    session.SetVoltage(voltage);
    session.SetSpeed(options.Speed);
    session.StopAfter = options.Steps;
    TProgressLine progress(options.Steps);
    if (progress.OnTerminal())
        session.OnStepEnded = [&progress](std::int64_t step, int) { progress.StepEnded(step); };
    // The progress line is wiped on both ways out, so that the error line RunSeries prints after a
    // throw starts on an empty line.
    try {
        session.StartOrRestart(TRunOptions{.Pacing = false});
    } catch (...) {
        progress.Clear();
        throw;
    }
    progress.Clear();
    session.SetFringesShown(true);
    return MeasurementRowOf(session);
}

}  // namespace

int RunSeries(const TTraceOptions& options, TStandardOutput& out)
{
    // Opened before the runs, so that a path that cannot be written fails at once.
    TPngFile csv;
    const auto csvFailed = [&options, &csv] {
        std::fprintf(stderr, "keilfeld-trace: die CSV-Datei %s lässt sich nicht schreiben: %s\n",
                     ShownArgument(*options.SeriesCsv).c_str(), FileErrorText(csv.ErrorNumber()).c_str());
        return 1;
    };
    if (options.SeriesCsv && !csv.Open(*options.SeriesCsv))
        return csvFailed();

    InitFloatingPointEnvironment();
    TMeasurementSeries series;
    for (const std::int32_t voltage : options.Series) {
        try {
            series.Add(MeasureAt(options, voltage));
        } catch (const EFault& fault) {
            const std::string_view text = FaultText(fault.Kind());
            std::fprintf(stderr, "keilfeld-trace: bei %s: %.*s\n", FormatVoltageReadout(voltage, U',').c_str(),
                         static_cast<int>(text.size()), text.data());
            return 1;
        } catch (const std::exception& error) {
            std::fprintf(stderr, "keilfeld-trace: %s\n", error.what());
            return 1;
        }
    }
    out.Write(SeriesTabText(series));
    // Without a CSV path the first operand already makes this true. When Commit fails, csvFailed()
    // prints the reason and returns 1, so the comparison with 0 yields false.
    const bool written = !options.SeriesCsv || csv.Commit(SeriesCsvText(series)) || csvFailed() == 0;
    // Finish stands first so that it runs even when the CSV failed.
    return out.Finish("keilfeld-trace") && written ? 0 : 1;
}

}  // namespace keilfeld::trace
