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
    bool Help = false;
    bool Version = false;

    bool PngToStandardOutput() const { return Png && *Png == "-"; }
    bool LeftSide() const { return Sides == TSides::Both || Sides == TSides::Left; }
    bool RightSide() const { return Sides == TSides::Both || Sides == TSides::Right; }
};

struct TParseResult {
    std::optional<TTraceOptions> Options;  // empty when the command line is bad
    std::string Error;                     // one line naming the option and its range
};

TParseResult ParseTraceOptions(const std::vector<std::string>& args);

// For a good command line (args and what they parsed to): one line naming an option given
// that does nothing, or empty. Such an option is no error: the run goes on.
std::string IneffectiveOptionsWarning(const std::vector<std::string>& args, const TTraceOptions& options);

std::string TraceUsage();

}  // namespace keilfeld::trace
