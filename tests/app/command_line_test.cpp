// keilfeld's command line, the quoting of arguments in error lines, and the line that names
// the display which could not be opened.

#include "app/command_line.hpp"
#include "app/display_failure.hpp"
#include "app/shown_argument.hpp"
#include "tests/texts/table_file.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <optional>
#include <string>
#include <vector>

namespace {
using namespace keilfeld;

// Each row is parsed on its own. A later --zoom replaces an earlier one whole: "--zoom 2
// --zoom=fit" ends with fit and no number, the reverse order with 2.0 and fit off.
TEST(CommandLineTest, ParsesStartOptionsAndLeavesOtherArgumentsToQt)
{
    // Zoom stays empty both when no --zoom was given and when it was "fit"; only Fit tells the two
    // apart.
    struct TCase {
        std::vector<std::string> Args;
        TCommand Command;
        std::optional<double> Zoom;
        bool Fit, FullScreen;
    };
    // A factor and a percentage are two spellings of one value, so "62.5%" gives 0.625, and both
    // ends of the range, 0.5 and 400%, are accepted. Of --help and --version the first on the line
    // wins. "--zoom 3 --help" still keeps 3.0, while the refused 9 leaves Zoom empty.
    const TCase cases[] = {
        {{}, TCommand::Run, {}, false, false},
        {{"--help"}, TCommand::Help, {}, false, false},
        {{"-h"}, TCommand::Help, {}, false, false},
        {{"--version"}, TCommand::Version, {}, false, false},
        {{"--version", "--help"}, TCommand::Version, {}, false, false},
        {{"--zoom", "1.5"}, TCommand::Run, 1.5, false, false},
        {{"--zoom=150%"}, TCommand::Run, 1.5, false, false},
        {{"--zoom", "62.5%"}, TCommand::Run, 0.625, false, false},
        {{"--zoom", "0.5"}, TCommand::Run, 0.5, false, false},
        {{"--zoom", "400%"}, TCommand::Run, 4.0, false, false},
        {{"--zoom", "4"}, TCommand::Run, 4.0, false, false},
        {{"--zoom", "fit"}, TCommand::Run, {}, true, false},
        {{"--zoom", "2", "--zoom=fit"}, TCommand::Run, {}, true, false},
        {{"--zoom=fit", "--zoom", "2"}, TCommand::Run, 2.0, false, false},
        {{"--fullscreen"}, TCommand::Run, {}, false, true},
        {{"-platform", "offscreen", "--fullscreen", "-style", "fusion", "stray"}, TCommand::Run, {}, false, true},
        {{"--zoom", "3", "--help"}, TCommand::Help, 3.0, false, false},
        // Help and version win over a bad value anywhere on the line, even as its value.
        {{"--zoom", "9", "--help"}, TCommand::Help, {}, false, false},
        {{"--zoom=x", "--fullscreen", "-h"}, TCommand::Help, {}, false, false},
        {{"--zoom", "--version"}, TCommand::Version, {}, false, false},
        {{"--zoom", "0", "--version", "--help"}, TCommand::Version, {}, false, false},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(::testing::PrintToString(c.Args));
        const TCommandLine line = ParseCommandLine(c.Args);
        EXPECT_EQ(line.Command, c.Command) << line.Error;
        // Compared without a tolerance: the zooms in the table, such as 0.625 and 1.5, are exact
        // in binary. A new row with a value like 0.7 could differ in its last bit.
        EXPECT_EQ(line.Start.Zoom, c.Zoom);
        EXPECT_EQ(line.Start.ZoomFit, c.Fit);
        EXPECT_EQ(line.Start.FullScreen, c.FullScreen);
    }
}

// Besides values just past either end of the range, the rows hold spellings that a lenient parser
// such as strtod would take in whole or in part: "+2", "1e0", "inf", " 2", and "2x" read as 2.
TEST(CommandLineTest, RefusesZoomsOutOfRangeOrNotANumberInOneLine)
{
    // The last row carries a line break and a terminal escape sequence. Copied raw into the error,
    // they would split the one line and act on the user's terminal.
    const std::vector<std::string> cases[] = {
        {"--zoom"},
        {"--zoom", "0.49"},
        {"--zoom", "4.01"},
        {"--zoom", "49%"},
        {"--zoom", "401%"},
        {"--zoom", "1,5"},
        {"--zoom", "-1"},
        {"--zoom", "+2"},
        {"--zoom", "1e0"},
        {"--zoom", "inf"},
        {"--zoom", "nan"},
        {"--zoom", "%"},
        {"--zoom", ""},
        {"--zoom="},
        {"--zoom", " 2"},
        {"--zoom", "FIT"},
        {"--zoom", "2x"},
        {"--zoom", "--fullscreen"},
        {"--zoom", "1\n\x1b[2J"},
    };
    for (const std::vector<std::string>& args : cases) {
        SCOPED_TRACE(::testing::PrintToString(args));
        const TCommandLine line = ParseCommandLine(args);
        EXPECT_EQ(line.Command, TCommand::Invalid);
        // rfind with position 0 can match only at the start, so this is a prefix check.
        EXPECT_EQ(line.Error.rfind("keilfeld: --zoom ", 0), 0u) << line.Error;
        EXPECT_NE(line.Error.find("0.5 to 4"), std::string::npos) << line.Error;
        EXPECT_EQ(line.Error.find_first_of("\n\x1b"), std::string::npos) << line.Error;
    }
}

// Of what Qt leaves, the options that are not the program's own are named in one warning
// line; values, the program's options and plain words are not.
TEST(CommandLineTest, NamesUnknownOptionsInOneWarningLine)
{
    // Unknown holds the arguments as typed, Warning the text after quoting.
    struct TCase {
        std::vector<std::string> Args;
        std::vector<std::string> Unknown;
        std::string Warning;
    };
    // The escape byte in the last row stays raw in the list and turns into \x1B only in the
    // warning, so escaping belongs to UnknownOptionsWarning and not to UnknownOptions. Two or more
    // names switch the wording to "options".
    const TCase cases[] = {
        {{}, {}, ""},
        {{"--fullscreen", "--zoom", "1.5", "--zoom=fit", "stray"}, {}, ""},
        {{"--zoom", "--fulscreen"}, {}, ""},  // refused before as --zoom's value
        {{"--fulscreen"}, {"--fulscreen"}, "keilfeld: unknown option '--fulscreen' ignored (see --help)"},
        {{"-fullscreen", "--zoom", "2"},
         {"-fullscreen"},
         "keilfeld: unknown option '-fullscreen' ignored (see --help)"},
        {{"--zom=2", "--fullscreen", "-x"},
         {"--zom=2", "-x"},
         "keilfeld: unknown options '--zom=2', '-x' ignored (see --help)"},
        {{"--\x1b[2J"}, {"--\x1b[2J"}, "keilfeld: unknown option '--\\x1B[2J' ignored (see --help)"},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(::testing::PrintToString(c.Args));
        const std::vector<std::string> unknown = UnknownOptions(c.Args);
        EXPECT_EQ(unknown, c.Unknown);
        // An empty list must give an empty text, as the first rows check.
        const std::string warning = UnknownOptionsWarning(unknown);
        EXPECT_EQ(warning, c.Warning);
        EXPECT_EQ(warning.find_first_of("\n\x1b"), std::string::npos);
    }
}

// As a query decodes it: "%HH" a byte, '+' a blank.
std::string Decoded(const std::string& text)
{
    // A '%' without two hex digits after it is kept as it stands, so "150%" comes out unchanged
    // while "8%2C0" becomes "8,0".
    std::string decoded;
    for (std::size_t i = 0; i < text.size(); ++i)
        if (text[i] == '%' && i + 2 < text.size() && std::isxdigit(static_cast<unsigned char>(text[i + 1])) &&
            std::isxdigit(static_cast<unsigned char>(text[i + 2]))) {
            // Each escape gives one byte, so a UTF-8 character written as several escapes is put
            // together again byte by byte.
            decoded += static_cast<char>(std::stoi(text.substr(i + 1, 2), nullptr, 16));
            // Skips the two digits; the loop's own step then passes the '%'.
            i += 2;
        } else {
            decoded += text[i] == '+' ? ' ' : text[i];
        }
    return decoded;
}

// The settings' table the page's tests read too: each part of a query as --NAME=VALUE and as
// --NAME VALUE takes what the page takes, a refusal a German warning line and no more; the
// program runs either way. Unknown names are Qt's to take or warn of.
TEST(CommandLineTest, TakesTheSettingsAsTheLinksDoAndWarnsOfEachRefusal)
{
    // The columns are the query, the settings expected from it written back as a query, and the
    // refused part, empty when nothing is refused.
    const auto rows = keilfeld::testing::TableRows("setting_cases.txt");
    // Without a lower bound, an empty or cut table would let the loop below pass without checking
    // anything.
    ASSERT_GE(rows.size(), 40u);
    int read = 0;
    for (const auto& row : rows) {
        ASSERT_EQ(row.size(), 3u);
        std::vector<std::string> joined, apart;
        bool known = true;
        const std::string query = keilfeld::testing::ExpandRepeats(row[0]);
        // The bound is <= so that an empty query still gives one empty part. With "a=1&b=2", 7
        // characters long, the parts start at 0 and 4, and the next start, 8, ends the loop.
        for (std::size_t from = 0; from <= query.size();) {
            // Without a further '&' find returns npos, which min turns into the end of the query.
            const std::size_t end = std::min(query.find('&', from), query.size());
            // Split first, decoded after: an encoded "%26" stays part of its value instead of
            // cutting the query there.
            const std::string part = Decoded(query.substr(from, end - from));
            const std::size_t equals = part.find('=');
            // One unknown name is enough to skip the whole row, since the checks below expect no
            // unknown options at all.
            known = known && TSettingsReader::Knows(part.substr(0, equals));
            joined.push_back("--" + part);
            apart.push_back("--" + part.substr(0, equals));
            apart.push_back(part.substr(equals + 1));
            from = end + 1;
        }
        if (!known)
            continue;
        ++read;
        // "--fringes" and "--electrons" alone are settings already: their values come after '=' only.
        const bool flag = row[0].starts_with("fringes") || row[0].starts_with("electrons");
        std::vector<std::vector<std::string>> forms{joined};
        if (!flag)
            forms.push_back(apart);
        // Both spellings have to give the same settings and the same warning.
        for (const std::vector<std::string>& args : forms) {
            // Expanded values can be long, so the trace is cut to 200 characters.
            SCOPED_TRACE(::testing::PrintToString(args).substr(0, 200));
            const TCommandLine line = ParseCommandLine(args);
            // Unlike a bad --zoom, which makes the command Invalid, a refused setting leaves it at
            // Run.
            EXPECT_EQ(line.Command, TCommand::Run);
            EXPECT_EQ(SettingsQuery(line.Start.Settings), row[1]);
            EXPECT_EQ(UnknownOptions(args), std::vector<std::string>{});
            if (row[2].empty()) {
                EXPECT_EQ(line.Warnings, std::vector<std::string>{});
                continue;
            }
            // ASSERT, because the lines below read Warnings[0]. On a failure it leaves the whole
            // test, so later rows go unchecked.
            ASSERT_EQ(line.Warnings.size(), 1u);
            // Only the start is compared, up to the colon after the refused setting, as in
            // "keilfeld: --voltage=8x: ". The reason that follows is free to change here.
            const std::string head = "keilfeld: --" + keilfeld::testing::ExpandRepeats(row[2]) + ": ";
            EXPECT_EQ(line.Warnings[0].substr(0, head.size()), head) << line.Warnings[0];
        }
    }
    // Counts the rows that got past the skip, so a table full of unknown names fails too.
    EXPECT_GE(read, 40);

    // "--fringes" alone is "on"; the next argument is no value of it.
    const TCommandLine fringes = ParseCommandLine({"--fringes", "--zoom", "2", "--steps", "900"});
    EXPECT_EQ(SettingsQuery(fringes.Start.Settings), "fringes=1&steps=900");
    EXPECT_EQ(fringes.Start.Zoom, 2.0);
    // The later "--electrons=aus" does not undo the plain "--electrons" before it: the result
    // still says electrons=1.
    const TCommandLine electrons = ParseCommandLine({"--electrons", "--seed", "12", "--electrons=aus"});
    EXPECT_EQ(SettingsQuery(electrons.Start.Settings), "electrons=1&seed=12");
    EXPECT_EQ(UnknownOptions({"--electrons", "--seed", "12"}), std::vector<std::string>{});
    // A setting at the end of the line without its value is warned of as an empty one, "--speed=",
    // and the options before it still count.
    const TCommandLine missing = ParseCommandLine({"--fullscreen", "--speed"});
    EXPECT_EQ(missing.Command, TCommand::Run);
    EXPECT_TRUE(missing.Start.FullScreen);
    EXPECT_EQ(missing.Warnings,
              std::vector<std::string>{"keilfeld: --speed=: Geschwindigkeit als ganze Zahl von 1 bis 40"});
}

TEST(ShownArgumentTest, QuotesEscapesAndShortens)
{
    // One character over the limit of 60, which counts the text as shown, without the quotes.
    const std::string sixtyOne(61, 'a');
    // Valid UTF-8 passes unchanged, but control characters, direction overrides and malformed
    // bytes are escaped byte by byte. An escape counts at its written length: 58 letters and "\n"
    // make 60 and fit, while 59 letters and "\n" would make 61, so the escape is dropped whole and
    // "..." follows the quote.
    const std::pair<std::string, std::string> cases[] = {
        {"plain", "'plain'"},
        {"", "''"},
        {"it's a\\b", "'it\\'s a\\\\b'"},
        {"two\nlines\ttab", "'two\\nlines\\ttab'"},
        {"\x1b[31mred\x7f", "'\\x1B[31mred\\x7F'"},
        {"Spannung \xc3\xa4\xe2\x82\xac", "'Spannung \xc3\xa4\xe2\x82\xac'"},  // ä and the euro sign
        {"bad \xff \xc3 \xe2\x82", "'bad \\xFF \\xC3 \\xE2\\x82'"},            // stray and cut sequences
        {"overlong \xc0\xaf", "'overlong \\xC0\\xAF'"},
        {"c1 \xc2\x9b and rtl \xe2\x80\xae", "'c1 \\xC2\\x9B and rtl \\xE2\\x80\\xAE'"},  // CSI and direction override
        {std::string(60, 'a'), "'" + std::string(60, 'a') + "'"},
        {sixtyOne, "'" + std::string(60, 'a') + "'..."},
        {std::string(58, 'a') + "\n", "'" + std::string(58, 'a') + "\\n'"},
        {std::string(59, 'a') + "\n", "'" + std::string(59, 'a') + "'..."},  // never half an escape
    };
    for (const auto& [argument, shown] : cases) {
        SCOPED_TRACE(argument);
        EXPECT_EQ(ShownArgument(argument), shown);
    }
}

TEST(NoDisplayMessageTest, NamesTheDisplaySettingsThatFailed)
{
    // The settings stand in the order QT_QPA_PLATFORM, DISPLAY, WAYLAND_DISPLAY; {} means not set.
    struct TCase {
        TDisplaySettings Settings;
        const char* Message;
    };
    // The platform decides which variables are named. With "wayland" a set DISPLAY is left out,
    // with "xcb" WAYLAND_DISPLAY is, and with no platform or with both in a list the two are
    // named. "vnc" uses neither, so its line speaks of the platform instead.
    const TCase cases[] = {
        {{{}, {}, {}}, "keilfeld: cannot open a display (DISPLAY and WAYLAND_DISPLAY not set)"},
        {{{}, ":5", {}}, "keilfeld: cannot open a display (DISPLAY ':5', WAYLAND_DISPLAY not set)"},
        {{{}, ":5", "wayland-1"}, "keilfeld: cannot open a display (DISPLAY ':5', WAYLAND_DISPLAY 'wayland-1')"},
        {{"wayland", ":5", {}}, "keilfeld: cannot open a display (QT_QPA_PLATFORM 'wayland', WAYLAND_DISPLAY not set)"},
        {{"xcb", {}, "wayland-0"}, "keilfeld: cannot open a display (QT_QPA_PLATFORM 'xcb', DISPLAY not set)"},
        {{"wayland;xcb", {}, {}},
         "keilfeld: cannot open a display (QT_QPA_PLATFORM 'wayland;xcb', DISPLAY and WAYLAND_DISPLAY not set)"},
        {{"vnc", ":5", {}}, "keilfeld: cannot start the display platform (QT_QPA_PLATFORM 'vnc')"},
        {{{}, "\n\x1b", {}}, "keilfeld: cannot open a display (DISPLAY '\\n\\x1B', WAYLAND_DISPLAY not set)"},
    };
    for (const TCase& c : cases)
        EXPECT_EQ(NoDisplayMessage(c.Settings), c.Message);
}

}  // namespace
