#pragma once
// Command line of keilfeld-trace: parsed strictly, every value checked against its range.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace keilfeld::trace {

// Which halves of the wave fronts are drawn, as the two side boxes choose them.
enum class TSides { Both, Left, Right, None };

struct TTraceOptions {
    std::int32_t Voltage = 5000;
    std::int32_t Speed = 20;
    std::int64_t Steps = 200000;
    TSides Sides = TSides::Both;
    std::optional<std::string> Png;          // where to write the scene panel, if anywhere; "-": standard output
    double DisplayScale = 1.0;               // the scale of the picture written: the screen's, not the model's
    bool Fringes = false;                    // the intensity along the screen as text, and drawn into the PNG
    bool Light = false;                      // the PNG in the light view ("Helle Darstellung")
    std::int64_t Electrons = 0;              // electrons landed on the intensity at the end; 0: none
    std::uint32_t Seed = 1;                  // their random numbers' seed
    std::optional<std::string> ElectronPng;  // where to write the face-on screen they exposed
    // A measurement series: the voltage bar's positions, each run afresh; empty without one.
    std::vector<std::int32_t> Series;
    std::optional<std::string> SeriesCsv;  // where to write the series as CSV, if anywhere
    bool Help = false;
    bool Version = false;

    bool PngToStandardOutput() const { return Png && *Png == "-"; }
    bool LeftSide() const { return Sides == TSides::Both || Sides == TSides::Left; }
    bool RightSide() const { return Sides == TSides::Both || Sides == TSides::Right; }
};

// The most voltages a series takes: every value the readout shows, 0,0 to 8,0.
inline constexpr std::size_t MaxSeriesVoltages = 81;

struct TParseResult {
    std::optional<TTraceOptions> Options;  // empty when the command line is bad
    std::string Error;                     // one line naming the option and its range
};

TParseResult ParseTraceOptions(const std::vector<std::string>& args);

// A series' voltages from "FROM:TO:STEP", each as --voltage takes it ("4,0:8,0:0,5" or
// "4000:8000:500"): the bar's positions FROM, FROM + STEP, ... up to TO. Empty, with one
// German line in error, for anything else.
std::vector<std::int32_t> ReadSeriesRange(const std::string& text, std::string& error);

// For a good command line (args and what they parsed to): one line naming an option given
// that does nothing, or empty. Such an option is no error: the run goes on.
std::string IneffectiveOptionsWarning(const std::vector<std::string>& args, const TTraceOptions& options);

std::string TraceUsage();

}  // namespace keilfeld::trace
