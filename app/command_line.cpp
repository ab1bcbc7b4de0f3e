/*
 * Turns the argument list into a TCommandLine and, separately, lists options that nobody claimed.
 * ParseOptions walks the arguments from left to right: settings go to a TSettingsReader, which
 * gathers values and messages, while zoom and full screen go straight into the start options.
 * ParseCommandLine scans the list again only when that walk ends as Invalid. UnknownOptions has to
 * skip option values by the same rules as the parser, so both rely on SettingName and
 * TakesNextArgument.
 */
#include "app/command_line.hpp"

#include "app/shown_argument.hpp"

#include <charconv>
#include <cmath>
#include <optional>
#include <string_view>

namespace keilfeld {

namespace {
constexpr std::string_view ZoomOption = "--zoom";
// These limits are plain text, here and in Usage, while SetZoom checks MinStartZoom and
// MaxStartZoom; a changed range has to be changed in all three places.
constexpr const char* ZoomExpected =
    "expected a factor from 0.5 to 4 (1.5), a percentage from 50% to 400% (150%) or fit";

// A plain decimal number, with a fraction or without: no sign, exponent or blanks.
std::optional<double> ParseDecimal(std::string_view text)
{
    double value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value, std::chars_format::fixed);
    // The whole text must be consumed: "1.5x" and "1e2" stop early, so end falls short. from_chars
    // accepts a minus sign, "inf" and "nan" by itself, hence the separate tests. The empty test
    // stands before front(), which needs at least one character.
    if (text.empty() || text.front() == '-' || error != std::errc{} || end != text.data() + text.size() ||
        !std::isfinite(value))
        return std::nullopt;
    return value;
}

// "fit", a factor or a percentage; false when the text is none of them or out of range.
bool SetZoom(TStartOptions& options, std::string_view text)
{
    if (text == "fit") {
        // Each accepted zoom clears what the other form had set, so the last one on the line wins.
        options.ZoomFit = true;
        options.Zoom.reset();
        return true;
    }
    const bool percent = text.ends_with('%');
    std::optional<double> factor = ParseDecimal(percent ? text.substr(0, text.size() - 1) : text);
    if (!factor)
        return false;
    // "150%" is parsed as 150 and becomes 1.5, so the range check sees factors only; a plain "150"
    // stays 150 and is refused. A refused text returns before options is touched.
    if (percent)
        *factor /= 100;
    if (*factor < MinStartZoom || *factor > MaxStartZoom)
        return false;
    options.Zoom = factor;
    options.ZoomFit = false;
    return true;
}

// The braces fill TCommandLine by position (command, start options, error, warnings), so the order
// of its members matters here.
TCommandLine Invalid(const std::string& error) { return {TCommand::Invalid, {}, "keilfeld: " + error, {}}; }

// A setting's name in "--name" or "--name=value", if arg is one.
std::optional<std::string_view> SettingName(std::string_view arg)
{
    if (!arg.starts_with("--"))
        return std::nullopt;
    // In "--speed=5" the '=' is at index 7, and 7 - 2 leaves the five characters of "speed".
    // Without '=' the count is huge and substr stops at the end of arg. The view returned points
    // into arg, which must outlive it.
    const std::string_view name = arg.substr(2, arg.find('=') - 2);
    return TSettingsReader::Knows(name) ? std::optional(name) : std::nullopt;
}

// Whether the setting's value is the next argument: "--fringes" and "--electrons" alone say "on".
bool TakesNextArgument(std::string_view arg, std::string_view name)
{
    return arg.find('=') == std::string_view::npos && name != "fringes" && name != "electrons";
}

// The first --help or --version anywhere on the line, even as an option's value: someone who
// asks for help gets it, whatever else went wrong.
std::optional<TCommand> AskedForHelpOrVersion(const std::vector<std::string>& args)
{
    for (const std::string& arg : args) {
        if (arg == "--help" || arg == "-h")
            return TCommand::Help;
        if (arg == "--version")
            return TCommand::Version;
    }
    return std::nullopt;
}

TCommandLine ParseOptions(const std::vector<std::string>& args)
{
    TCommandLine line;
    TSettingsReader settings;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string_view arg = args[i];
        if (arg == "--help" || arg == "-h")
            return {TCommand::Help, line.Start, {}, {}};
        if (arg == "--version")
            return {TCommand::Version, line.Start, {}, {}};
        if (const std::optional<std::string_view> name = SettingName(arg)) {
            // Stays "1" for a bare "--fringes" or "--electrons"; the other forms replace it below.
            std::string_view value = "1";
            if (TakesNextArgument(arg, *name))
                value = i + 1 < args.size() ? std::string_view(args[++i]) : std::string_view{};
            else if (const std::size_t equals = arg.find('='); equals != std::string_view::npos)
                value = arg.substr(equals + 1);
            settings.Read(*name, value);
            continue;
        }
        if (arg == "--fullscreen") {
            line.Start.FullScreen = true;
            continue;
        }
        std::string_view value;
        if (arg == ZoomOption) {
            if (i + 1 >= args.size())
                return Invalid("--zoom needs a value: " + std::string(ZoomExpected));
            value = args[++i];
        } else if (arg.starts_with("--zoom=")) {
            // Skips the seven characters of "--zoom=", so "--zoom=150%" leaves "150%".
            value = arg.substr(ZoomOption.size() + 1);
        } else {
            continue;  // Qt's own arguments, and anything else, are not ours to judge
        }
        if (!SetZoom(line.Start, value))
            return Invalid("--zoom " + ShownArgument(value) + " is not allowed: " + ZoomExpected);
    }
    // Collected only after the whole line has been read; the early returns above carry neither
    // settings nor warnings.
    line.Start.Settings = settings.Settings();
    for (const std::string& message : settings.Messages())
        line.Warnings.push_back("keilfeld: --" + message);
    return line;
}
}  // namespace

TCommandLine ParseCommandLine(const std::vector<std::string>& args)
{
    TCommandLine line = ParseOptions(args);
    // ParseOptions answers a --help it reaches itself. This catches one it did not get to, as in
    // "--zoom 9 --help", or one refused as the zoom's value, as in "--zoom --help".
    if (line.Command == TCommand::Invalid)
        if (const std::optional<TCommand> asked = AskedForHelpOrVersion(args)) {
            // A fresh object, so that neither the error text nor half-read start options go along
            // with the answer.
            TCommandLine answered;
            answered.Command = *asked;
            return answered;
        }
    return line;
}

std::vector<std::string> UnknownOptions(const std::vector<std::string>& args)
{
    std::vector<std::string> unknown;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string_view arg = args[i];
        // A separate value is skipped with its option, so the "-5" in "--voltage -5" is not
        // reported as an option. If the option stands last, the extra step merely ends the loop.
        if (const std::optional<std::string_view> name = SettingName(arg)) {
            if (TakesNextArgument(arg, *name))
                ++i;
        } else if (arg == ZoomOption)
            ++i;
        else if (arg.starts_with('-') && arg != "--fullscreen" && !arg.starts_with("--zoom=") && arg != "--help" &&
                 arg != "-h" && arg != "--version")
            unknown.emplace_back(arg);
    }
    return unknown;
}

std::string UnknownOptionsWarning(const std::vector<std::string>& unknown)
{
    if (unknown.empty())
        return {};
    std::string line = unknown.size() == 1 ? "keilfeld: unknown option " : "keilfeld: unknown options ";
    // ShownArgument adds the quotes: "-foo" and "-bar" give "keilfeld: unknown options '-foo',
    // '-bar' ignored (see --help)".
    for (std::size_t i = 0; i < unknown.size(); ++i)
        line += (i > 0 ? ", " : "") + ShownArgument(unknown[i]);
    return line + " ignored (see --help)";
}

std::string Usage()
{
    // Ends with its own newline, so it can be written out as it is.
    return "Usage: keilfeld [--zoom FACTOR|fit] [--fullscreen] [--voltage V] [--speed N] [--sides S]\n"
           "                [--fringes] [--electrons] [--steps N] [--seed S]\n"
           "Teaching simulation of two-beam interference of electron waves (German user interface).\n"
           "  --zoom FACTOR  show the window enlarged or reduced: a factor from 0.5 to 4 (1.5)\n"
           "                 or a percentage from 50% to 400% (150%)\n"
           "  --zoom fit     as large as the window allows (the default)\n"
           "  --fullscreen   fill the whole screen, for a projector\n"
           "Settings, as a page's link takes them (also as --name=value); a bad value is named\n"
           "on standard error and left out, the rest applied:\n"
           "  --voltage V    the voltage as the readout shows it, 0,0 to 8,0 (8,0 8.0 8), or the\n"
           "                 bar's position 9 to 8000 (5050)\n"
           "  --speed N      simulation speed, 1 to 40\n"
           "  --sides S      halves drawn: both, left, right, none (beide, links, rechts, keine)\n"
           "  --fringes      \"Intensität am Schirm\" on (--fringes=0, nein or aus: off)\n"
           "  --electrons    \"Einzelelektronen\" on (--electrons=0, nein or aus: off)\n"
           "  --steps N      start the run and hold it at the end of step N, 1 to 100000000\n"
           "  --seed S       the electrons' random numbers from seed S, 0 to 4294967295, the\n"
           "                 same at every start (without it: from the clock)\n"
           "  --version      print the version and exit\n"
           "  --help         this text\n"
           "Keys: Ctrl+Plus and Ctrl+Minus zoom in and out in steps of 25%, Ctrl+0 back to 100%,\n"
           "F11 full screen, F1 the info panel, Escape back to the simulation (else out of full\n"
           "screen), Ctrl+C copies the scene picture to the clipboard. L the ruler over the scene,\n"
           "R the measurement series (Messreihe), M takes a reading into it, Ctrl+Shift+C copies\n"
           "its table.\n";
}

}  // namespace keilfeld
