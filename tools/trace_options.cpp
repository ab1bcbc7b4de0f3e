/*
 * Turns the command line into one set of trace options, or into a single line of error text. Each
 * argument is split at its '=', matched first against the options handled by hand and then against
 * the two tables of word and integer options, and its value is checked before it is stored.
 * Combinations that exclude or require each other are checked after the loop, since options may
 * come in any order. The first error ends the parse, and a repeated option overwrites its earlier
 * value. A series is expanded here into the list of voltage positions to run.
 */
#include "tools/trace_options.hpp"

#include "app/shown_argument.hpp"
#include "texts/settings.hpp"

#include <array>
#include <charconv>
#include <optional>
#include <string>
#include <vector>

namespace keilfeld::trace {

namespace {
// An option that takes a whole number; Min and Max are both allowed values.
struct TIntegerOption {
    const char* Name;
    std::int64_t Min;
    std::int64_t Max;
};

// These limits are what make the narrowing casts in Assign harmless, such as a speed of at most 40
// going into 32 bits. A new row also needs its own branch in Assign, or its value would end up in
// Steps.
constexpr std::array<TIntegerOption, 4> IntegerOptions{{
    {"--speed", 1, 40},
    {"--steps", 1, 100000000},
    {"--electrons", 1, 100000000},
    {"--seed", 0, MaxSettingSeed},
}};

struct TSidesName {
    const char* Name;
    TSides Sides;
};

// The words are compared exactly, so "Left" is refused.
constexpr std::array<TSidesName, 4> SidesNames{{
    {"both", TSides::Both},
    {"left", TSides::Left},
    {"right", TSides::Right},
    {"none", TSides::None},
}};

// Options whose value is a word, with what the value must be.
struct TWordOption {
    const char* Name;
    const char* Expected;
};

// A new row needs a branch in AssignWord as well; without one its value would be looked up among
// the names of the sides.
constexpr std::array<TWordOption, 4> WordOptions{{
    {"--sides", "both, left, right or none"},
    {"--png", "the name of the PNG file to write"},
    {"--electron-png", "the name of the PNG file to write"},
    {"--display-scale", "a decimal number from 1 to 8"},
}};

// The largest display scale: a panel 4800 pixels wide, beyond any screen.
constexpr double MaxDisplayScale = 8.0;

// The detail goes between the option and its range: "needs a value" for --speed gives
// "keilfeld-trace: --speed needs a value: expected an integer from 1 to 40".
std::string RangeError(const TIntegerOption& option, const std::string& detail)
{
    return "keilfeld-trace: " + std::string(option.Name) + " " + detail + ": expected an integer from " +
           std::to_string(option.Min) + " to " + std::to_string(option.Max);
}

std::string WordError(const TWordOption& option, const std::string& detail)
{
    return "keilfeld-trace: " + std::string(option.Name) + " " + detail + ": expected " + option.Expected;
}

// A whole decimal number and nothing else: no sign of plus, no blanks, no trailing characters.
// One beyond 64 bits is still a whole number, only out of every option's range.
struct TInteger {
    bool Whole = false;
    bool Within64Bits = false;
    std::int64_t Value = 0;
};

// Parsing must reach the end of the text: "12x" stops at the x and is not whole, while "-5" is
// whole and is left to the range check.
TInteger ParseInteger(const std::string& text)
{
    TInteger integer;
    const char* first = text.data();
    const char* last = first + text.size();
    const auto [end, error] = std::from_chars(first, last, integer.Value);
    // A number too large for 64 bits still has all its digits consumed, so 99999999999999999999
    // gives Whole true and Within64Bits false. The user then reads that it is out of range, not
    // that it is no number.
    integer.Whole = !text.empty() && end == last && (error == std::errc{} || error == std::errc::result_out_of_range);
    integer.Within64Bits = integer.Whole && error == std::errc{};
    return integer;
}

// Expects a name from IntegerOptions and a value already checked against that row's range; it
// checks nothing itself. The last branch takes --steps.
void Assign(TTraceOptions& options, const std::string& name, std::int64_t value)
{
    if (name == "--speed")
        options.Speed = static_cast<std::int32_t>(value);
    else if (name == "--electrons")
        options.Electrons = value;
    else if (name == "--seed")
        options.Seed = static_cast<std::uint32_t>(value);
    else
        options.Steps = value;
}

// False when the word is not a value the option takes.
bool AssignWord(TTraceOptions& options, const std::string& name, const std::string& value)
{
    // Catches "--png=" and an empty argument alike, before an empty file name can be stored.
    if (value.empty())
        return false;
    if (name == "--png") {
        options.Png = value;
        return true;
    }
    if (name == "--electron-png") {
        options.ElectronPng = value;
        return true;
    }
    if (name == "--display-scale") {
        double scale = 0;
        const auto [end, error] = std::from_chars(value.data(), value.data() + value.size(), scale);
        // The whole text must be used up, so "1,5" with a comma is refused where "1.5" passes. The
        // range test is written as a negated "inside" because from_chars also reads "nan", for
        // which each comparison is false; testing for "below 1 or above 8" would let it through.
        if (error != std::errc{} || end != value.data() + value.size() || !(scale >= 1.0 && scale <= MaxDisplayScale))
            return false;
        options.DisplayScale = scale;
        return true;
    }
    // The other word options have returned by now, so the name is --sides.
    for (const TSidesName& sides : SidesNames)
        if (value == sides.Name) {
            options.Sides = sides.Sides;
            return true;
        }
    return false;
}

// The parts of "FROM:TO:STEP", or fewer than three when the colons are not two.
std::vector<std::string> ColonParts(const std::string& text)
{
    // "4,0:8,0:0,5" gives "4,0", "8,0" and "0,5": only colons separate, so decimal commas stay
    // inside the parts. Empty parts are kept and left for the caller to refuse.
    std::vector<std::string> parts;
    for (std::size_t from = 0;;) {
        const std::size_t colon = text.find(':', from);
        // After the last colon the search yields npos, and substr cuts the oversized length down
        // to the rest of the text.
        parts.push_back(text.substr(from, colon - from));
        // A fourth part already proves the text wrong, so splitting stops there however many
        // colons follow.
        if (colon == std::string::npos || parts.size() > 3)
            break;
        from = colon + 1;
    }
    // The result has exactly three parts or none, which is what lets ReadSeriesRange index its
    // array of three without a check.
    return parts.size() == 3 ? parts : std::vector<std::string>{};
}

// Returns a pointer into the table itself, or null when no row has exactly this name.
template <typename Option, std::size_t N>
const Option* Find(const std::array<Option, N>& options, const std::string& name)
{
    for (const Option& option : options)
        if (name == option.Name)
            return &option;
    return nullptr;
}
}  // namespace

// An empty result means failure, and error is then set. On success the list holds at least FROM,
// so the caller can tell the two apart by emptiness alone.
std::vector<std::int32_t> ReadSeriesRange(const std::string& text, std::string& error)
{
    const std::string prefix = "keilfeld-trace: --series " + ShownArgument(text) + ": ";
    const std::vector<std::string> parts = ColonParts(text);
    std::optional<int> values[3];
    for (std::size_t i = 0; i < parts.size(); ++i)
        values[i] = VoltageSettingPosition(parts[i]);
    if (parts.empty() || !values[0] || !values[1] || !values[2]) {
        error = prefix + "Reihe als VON:BIS:SCHRITT, jede Angabe wie bei --voltage (0,0 bis 8,0 oder "
                         "Schieberstellung 9 bis 8000)";
        return {};
    }
    const int from = *values[0], to = *values[1], step = *values[2];
    // Must come before the count below, which divides by the step; a zero step would also keep the
    // loop from ending.
    if (step == 0) {
        error = prefix + "der Schritt muss größer als 0 sein";
        return {};
    }
    // Equal ends are allowed and give a series of one voltage. With this check passed, the
    // difference below is not negative and its cast to an unsigned type cannot wrap.
    if (from > to) {
        error = prefix + "VON liegt über BIS";
        return {};
    }
    // The count is worked out before the list is built: 4000:8000:500 gives 4000 / 500 + 1 = 9
    // voltages.
    if (static_cast<std::size_t>((to - from) / step) + 1 > MaxSeriesVoltages) {
        error = prefix + "höchstens " + std::to_string(MaxSeriesVoltages) + " Spannungen in einer Reihe";
        return {};
    }
    std::vector<std::int32_t> positions;
    // TO is included only when a step lands on it: 4000:8000:1500 gives 4000, 5500 and 7000.
    for (int position = from; position <= to; position += step)
        positions.push_back(position);
    return positions;
}

// Ranges, defaults and the limit of the series are written out as plain text here, so a change to
// the tables or constants has to be repeated in it.
std::string TraceUsage()
{
    return "Usage: keilfeld-trace [--voltage V] [--speed N] [--steps N] [--sides SIDES] [--png FILE]\n"
           "                      [--fringes] [--display-scale S] [--light]\n"
           "                      [--electrons N [--seed S] [--electron-png FILE]]\n"
           "       keilfeld-trace --series FROM:TO:STEP [--series-csv FILE] [--speed N] [--steps N]\n"
           "                      [--sides SIDES]\n"
           "Runs the wave-front simulation without a window and prints what happened.\n"
           "Every option takes its value as the next argument or after '=' (--speed=40).\n"
           "  --voltage V    the voltage as the readout shows it, 0,0 to 8,0 (8,0 8.0 8), or the\n"
           "                 voltage bar's position 9 to 8000 (5050; default 5,0)\n"
           "  --speed N      simulation speed, 1 to 40 (default 20)\n"
           "  --steps N      steps to run, 1 to 100000000 (default 200000)\n"
           "  --sides SIDES  halves of the wave fronts drawn, as the side boxes choose them:\n"
           "                 both, left, right or none (default both)\n"
           "  --png FILE     after the last step, write the scene panel (600 x 710 pixels)\n"
           "                 to FILE as a 24-bit PNG; with '--png -' to standard output,\n"
           "                 and then without the text output\n"
           "  --fringes      also print the intensity along the observation screen and its\n"
           "                 maxima, and draw the fringes into the PNG\n"
           "  --display-scale S  the PNG at the screen's resolution for that scale, 1 to 8\n"
           "                 (1.5: 900 x 1065 pixels), as the window's display copy shows it\n"
           "                 when the scale is set before the run\n"
           "  --light        the PNG in the light view: white ground, dark lines (for\n"
           "                 worksheets and projectors)\n"
           "  --electrons N  after the last step, land N electrons one by one on the intensity\n"
           "                 along the screen (a sample of what --fringes prints), 1 to\n"
           "                 100000000, and print each\n"
           "  --seed S       the electrons' random seed, 0 to 4294967295 (default 1): the same\n"
           "                 seed and run give the same electrons on every machine\n"
           "  --electron-png FILE  write the face-on screen the electrons exposed (300 x 300\n"
           "                 pixels, two columns to a pixel) to FILE as a PNG ('-': standard\n"
           "                 output, and then without the text output)\n"
           "  --series FROM:TO:STEP  a measurement series: runs each voltage from FROM to TO in\n"
           "                 steps of STEP afresh, from the start, with the other options\n"
           "                 (values as --voltage takes them: 4,0:8,0:0,5 or 4000:8000:500; at\n"
           "                 most 81 voltages), and prints instead of the trace one table,\n"
           "                 tab-separated with the decimal comma: a header line, then per\n"
           "                 voltage the maxima, their spacing, the wavelength, the angle\n"
           "                 between the beams and the spacing they predict, as the window's\n"
           "                 readings show them\n"
           "  --series-csv FILE  also write the table to FILE as CSV (UTF-8, semicolons,\n"
           "                 decimal comma, a header row), for a spreadsheet\n"
           "  --version      print the version and exit\n"
           "  --help         this text\n"
           "Output: 'recycle STEP INDEX', 'active STEP N', then for every wave front K and\n"
           "point P 'wavefront K P X Y VX VY SCREENX SCREENY TICKS' (reals in %La); with\n"
           "--fringes then 'intensity COLUMN I' for the 600 columns (0 to 2), 'maximum COLUMN'\n"
           "for each maximum and 'fringes COUNT SPACING' (mean spacing in pixels); with\n"
           "--electrons then 'electron K COLUMN ROW' for each (COLUMN as in the 'intensity'\n"
           "lines, ROW 0 to 299 on the face).\n";
}

// Either Options is set and Error is empty, or the other way round. --help and --version do not
// stop the parse, so a wrong argument after them is still reported.
TParseResult ParseTraceOptions(const std::vector<std::string>& args)
{
    TTraceOptions options;
    bool voltageGiven = false;
    for (std::size_t i = 0; i < args.size(); ++i) {
        // "--name=value" is "--name value" in one argument.
        std::string arg = args[i];
        std::optional<std::string> attached;
        // Only the first '=' splits, so "--png=a=b.png" names the file "a=b.png". Arguments
        // without the two leading dashes are left whole.
        if (const std::size_t equals = arg.find('='); arg.starts_with("--") && equals != std::string::npos) {
            attached = arg.substr(equals + 1);
            arg.resize(equals);
        }
        // The option's value: attached to it, else the next argument; none at the end.
        const auto takeValue = [&]() -> const std::string* {
            // An attached value may be empty, which differs from the null pointer that stands for
            // no value at all.
            if (attached)
                return &*attached;
            // Taking the next argument moves the loop past it, so each branch calls this once at
            // most. The argument is taken even if it looks like an option: "--png --light" names a
            // file "--light".
            return i + 1 < args.size() ? &args[++i] : nullptr;
        };
        if (arg == "--help" || arg == "-h" || arg == "--version") {
            if (attached)
                return {std::nullopt, "keilfeld-trace: " + arg + " takes no value"};
            (arg == "--version" ? options.Version : options.Help) = true;
            continue;
        }
        if (arg == "--fringes") {
            if (attached)
                return {std::nullopt, "keilfeld-trace: --fringes takes no value"};
            options.Fringes = true;
            continue;
        }
        if (arg == "--light") {
            if (attached)
                return {std::nullopt, "keilfeld-trace: --light takes no value"};
            options.Light = true;
            continue;
        }
        if (arg == "--series") {
            const std::string* text = takeValue();
            if (!text)
                return {std::nullopt, "keilfeld-trace: --series braucht einen Wert: VON:BIS:SCHRITT"};
            std::string error;
            options.Series = ReadSeriesRange(*text, error);
            if (options.Series.empty())
                return {std::nullopt, error};
            continue;
        }
        if (arg == "--series-csv") {
            const std::string* text = takeValue();
            if (!text || text->empty())
                return {std::nullopt, "keilfeld-trace: --series-csv braucht den Namen der CSV-Datei"};
            options.SeriesCsv = *text;
            continue;
        }
        // The voltage as the window's and the page's settings take it, in the readout's units.
        if (arg == "--voltage") {
            const std::string* text = takeValue();
            // A missing value goes to the reader as an empty string, so it takes the same path as
            // an empty one.
            TSettingsReader voltage;
            if (!voltage.Read("voltage", text ? *text : std::string()))
                return {std::nullopt, "keilfeld-trace: --" + voltage.Messages().front()};
            options.Voltage = *voltage.Settings().Voltage;
            // Remembered separately because the stored voltage alone does not tell a given value
            // from the default.
            voltageGiven = true;
            continue;
        }
        if (const TWordOption* word = Find(WordOptions, arg)) {
            const std::string* text = takeValue();
            if (!text)
                return {std::nullopt, WordError(*word, "needs a value")};
            if (!AssignWord(options, arg, *text))
                return {std::nullopt, WordError(*word, ShownArgument(*text) + " is not allowed")};
            continue;
        }
        // The last table to be searched, so a name not found here is unknown. The message can show
        // args[i] with its attached value, as takeValue has not yet moved i.
        const TIntegerOption* option = Find(IntegerOptions, arg);
        if (!option)
            return {std::nullopt, "keilfeld-trace: unknown option " + ShownArgument(args[i]) + " (see --help)"};
        const std::string* text = takeValue();
        if (!text)
            return {std::nullopt, RangeError(*option, "needs a value")};
        const TInteger value = ParseInteger(*text);
        if (!value.Whole)
            return {std::nullopt, RangeError(*option, ShownArgument(*text) + " is not a whole number")};
        // Within64Bits has to be tested too: on overflow from_chars leaves Value at 0, which is
        // inside the range of --seed and would be accepted as a seed of 0.
        if (!value.Within64Bits || value.Value < option->Min || value.Value > option->Max)
            return {std::nullopt, RangeError(*option, ShownArgument(*text) + " is out of range")};
        Assign(options, arg, value.Value);
    }
    if (options.SeriesCsv && options.Series.empty())
        return {std::nullopt, "keilfeld-trace: --series-csv braucht --series"};
    if (!options.Series.empty() && voltageGiven)
        return {std::nullopt,
                "keilfeld-trace: --series und --voltage gehen nicht zusammen: die Reihe gibt die Spannungen"};
    // The smallest value --electrons accepts is 1, so a count of 0 means that the option was not
    // given.
    if (!options.Series.empty() && options.Electrons > 0)
        return {std::nullopt, "keilfeld-trace: --series landet keine Elektronen: --electrons nur ohne --series"};
    if (!options.Series.empty() && options.Png)
        return {std::nullopt, "keilfeld-trace: --series schreibt kein Bild: --png nur ohne --series"};
    // Only a scale other than 1 conflicts, so an explicit "--display-scale 1" may stand beside
    // --fringes.
    if (options.DisplayScale != 1.0 && options.Fringes)
        return {std::nullopt, "keilfeld-trace: --display-scale and --fringes cannot go together"};
    if (options.Light && !options.Png)
        return {std::nullopt, "keilfeld-trace: --light needs --png"};
    // Together with the check of --series against --electrons, this also keeps --electron-png out
    // of a series: with electrons that check refuses it, without them this one does.
    if (options.ElectronPng && options.Electrons == 0)
        return {std::nullopt, "keilfeld-trace: --electron-png needs --electrons"};
    // Two pictures in one stream could not be told apart by a reader expecting one PNG. One of
    // them may still go to standard output while the other goes to a file.
    if (options.ElectronPng && options.PngToStandardOutput() && *options.ElectronPng == "-")
        return {std::nullopt, "keilfeld-trace: --png - and --electron-png - cannot both use standard output"};
    return {options, {}};
}

// Searches the raw arguments because the parsed options do not record whether a value was given or
// is the default. Returns the first warning that applies, or an empty string; the caller prints it
// and carries on.
std::string IneffectiveOptionsWarning(const std::vector<std::string>& args, const TTraceOptions& options)
{
    // Only a picture has a display scale. (A value that looks like the option is another
    // option's: --png's, and then there is a picture.)
    for (const std::string& arg : args) {
        // Both spellings are matched, with the value attached and with the value as the next
        // argument.
        if ((arg == "--display-scale" || arg.starts_with("--display-scale=")) && !options.Png)
            return "keilfeld-trace: --display-scale ohne --png bewirkt nichts";
        if ((arg == "--seed" || arg.starts_with("--seed=")) && options.Electrons == 0)
            return "keilfeld-trace: --seed ohne --electrons bewirkt nichts";
    }
    return {};
}

}  // namespace keilfeld::trace
