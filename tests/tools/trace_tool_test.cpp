// The trace tool as a user runs it: its output format, its picture of the scene and its
// answers to bad input.

#include "tests/tools/trace_tool_run.hpp"

#include <gtest/gtest.h>

#include <QImage>

#include <algorithm>
#include <csignal>
#include <cstdio>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <functional>
#include <regex>
#include <sched.h>
#include <sstream>
#include <string>
#include <sys/mount.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>
#include <vector>

namespace {

using namespace keilfeld::testing;

// Runs the trace tool as a child process and judges what a user would see: the status, both output
// streams and the files left behind. Successful runs are expected to end with 0, bad arguments
// with 2 and failed writes with 1, the last two with one line on standard error. RunTrace serves
// arguments that can be split at blanks; RunTraceWith takes arguments holding control bytes or odd
// path bytes, and a function that prepares the child. Picture tests write into a scratch directory
// and read the file back with QImage. Since lines are counted by their newline, an error line must
// end in one.
long Lines(const std::string& text) { return std::count(text.begin(), text.end(), '\n'); }

TEST(TraceToolTest, PrintsActiveCountsAndTheWholeTable)
{
    // At speed 20 a wave front joins every 2250 steps, beside the one active from the start: 2 at
    // step 2250, 3 at step 4500. 4600 steps end before the next one at 6750, so exactly two
    // "active" lines come before the table.
    const TToolResult r = RunTrace("--voltage 5000 --speed 20 --steps 4600");
    ASSERT_EQ(r.Status, 0) << r.Err;
    EXPECT_EQ(r.Err, "");
    std::istringstream lines(r.Out);
    std::string line;
    std::getline(lines, line);
    EXPECT_EQ(line, "active 2250 2");
    std::getline(lines, line);
    EXPECT_EQ(line, "active 4500 3");
    // Four fields that are read as reals and three signed integers follow the wave front and its
    // index 0 to 3. The whole line must match, so a further "active" line or a stray message ends
    // the test here.
    const std::regex row(R"(wavefront (\d+) ([0-3]) (\S+) (\S+) (\S+) (\S+) (-?\d+) (-?\d+) (-?\d+))");
    int rows = 0;
    while (std::getline(lines, line)) {
        std::smatch m;
        ASSERT_TRUE(std::regex_match(line, m, row)) << line;
        // Four rows belong to one wave front: rows 0 to 3 give 1, row 4 gives 2, and the last row,
        // 479, gives 1 + 119 = 120 with index 3.
        EXPECT_EQ(std::stoi(m[1]), 1 + rows / 4);
        EXPECT_EQ(std::stoi(m[2]), rows % 4);
        if (rows == 0) {
            EXPECT_EQ(m[9], "4600");  // wave front 1's step counter
            // Reals round-trip exactly through %La.
            long double y = 0;
            // A result of 1 means that the field was converted; without this check y could keep
            // its 0 and pass the comparison below.
            ASSERT_EQ(std::sscanf(m[4].str().c_str(), "%La", &y), 1);
            // This column starts at 300 on launch, which is the 0x9.6p+5 looked for below (9.375
            // times 32). A smaller value shows that wave front 1 has moved on from the source.
            EXPECT_LT(y, 300.0L);
        }
        ++rows;
    }
    // 120 wave fronts with 4 rows each. The count also catches a table that is cut short, which
    // the checks inside the loop would let pass.
    EXPECT_EQ(rows, 480);
    // A fresh launch prints the exact source position in hexadecimal.
    EXPECT_NE(r.Out.find("wavefront 120 3 0x0p+0 0x9.6p+5 "), std::string::npos);
}

TEST(TraceToolTest, ReportsRecyclingWithItsStep)
{
    // Twice the speed halves the launch interval to 1125 steps. All 80 are active after 79
    // intervals, at step 88875; the next two launches, at 90000 and 91125, have to reuse wave
    // fronts 1 and 2.
    const TToolResult r = RunTrace("--voltage 0 --speed 40 --steps 91125");
    ASSERT_EQ(r.Status, 0) << r.Err;
    // Both lines are searched for as one string, so nothing may be printed between them, such as
    // an "active" line for a count that no longer grows.
    EXPECT_NE(r.Out.find("recycle 90000 1\nrecycle 91125 2\n"), std::string::npos);
    EXPECT_NE(r.Out.find("active 88875 80\n"), std::string::npos);
}

TEST(TraceToolTest, RejectsBadInputWithOneLineAndStatusTwo)
{
    // Each pair holds a command line and a piece of text that its error must contain. The long
    // numbers lie just outside 64 bits: 9223372036854775808 is one above the largest signed value,
    // -9223372036854775809 one below the smallest. 8,1 is the readout's form of 8100, above the
    // limit of 8000. The series 0:8000:9 would need 889 voltages, far more than 81.
    const std::pair<const char*, const char*> cases[] = {
        {"--voltage 8001", "--voltage"},
        {"--voltage -1", "--voltage"},
        {"--speed 0", "--speed"},
        {"--speed 41", "--speed"},
        {"--speed 12x", "--speed"},
        {"--steps", "--steps"},
        {"--steps 0", "--steps"},
        {"--steps 100000001", "--steps"},
        {"--steps abc", "--steps"},
        {"--speed ''", "--speed"},
        {"--speed +5", "--speed"},
        {"--frobnicate 1", "--frobnicate"},
        {"--voltage 99999999999999999999", "--voltage"},
        {"--sides diagonal", "--sides"},
        {"--sides", "--sides"},
        {"--sides ''", "--sides"},
        {"--sides BOTH", "--sides"},
        {"--png", "--png"},
        {"--png ''", "--png"},
        {"--steps 9223372036854775808", "out of range"},
        {"--voltage -9223372036854775809", "--voltage"},
        {"--voltage 8,1", "Schieberstellung 9 bis 8000"},
        {"--voltage", "--voltage"},
        {"--speed 99999999999999999999", "out of range"},
        {"--speed=41", "--speed"},
        {"--speed=", "--speed"},
        {"--steps=1=2", "--steps"},
        {"--sides=up", "--sides"},
        {"--png=", "--png"},
        {"--frob=1", "'--frob=1'"},
        {"--help=yes", "--help"},
        {"--version=1", "--version"},
        {"--fringes=1", "--fringes"},
        {"--display-scale 0.5", "--display-scale"},
        {"--display-scale 8.01", "--display-scale"},
        {"--display-scale nan", "--display-scale"},
        {"--display-scale 1.5x", "--display-scale"},
        {"--display-scale=", "--display-scale"},
        {"--display-scale 2 --fringes", "--display-scale"},
        {"--series 8,0:4,0:0,5", "VON liegt über BIS"},
        {"--series 4:8:0", "der Schritt muss größer als 0 sein"},
        {"--series 4,0:8,0", "Reihe als VON:BIS:SCHRITT"},
        {"--series 4:8:1:1", "Reihe als VON:BIS:SCHRITT"},
        {"--series 4:8,1:1", "Reihe als VON:BIS:SCHRITT"},
        {"--series", "--series braucht einen Wert"},
        {"--series 0:8000:9", "höchstens 81 Spannungen"},
        {"--series-csv reihe.csv", "--series-csv braucht --series"},
        {"--series 4:8:1 --series-csv=", "--series-csv braucht den Namen"},
        {"--series 4:8:1 --voltage 3", "--series und --voltage"},
        {"--series 4:8:1 --png bild.png", "--series schreibt kein Bild"},
    };
    for (const auto& [args, named] : cases) {
        SCOPED_TRACE(args);
        const TToolResult r = RunTrace(args);
        EXPECT_EQ(r.Status, 2);
        // Bad input must be found before anything is printed, so a script reading standard output
        // never gets half a result.
        EXPECT_EQ(r.Out, "");
        EXPECT_NE(r.Err.find(named), std::string::npos) << r.Err;
        EXPECT_EQ(Lines(r.Err), 1) << r.Err;
    }
    // The table above only asks for the option's name in such a line; these two runs check that
    // the line also says which values are accepted.
    const TToolResult range = RunTrace("--speed 41");
    EXPECT_NE(range.Err.find("1 to 40"), std::string::npos) << range.Err;
    const TToolResult sides = RunTrace("--sides up");
    EXPECT_NE(sides.Err.find("both, left, right or none"), std::string::npos) << sides.Err;
}

// Whatever an argument holds, the error stays one short line that shows it escaped.
TEST(TraceToolTest, ErrorLinesShowArgumentsEscapedAndShort)
{
    // The arguments are kept as a list because RunTrace would split the one with a newline into
    // two words.
    struct TCase {
        std::vector<std::string> Args;
        const char* Shown;  // how the line shows the argument
    };
    // Control bytes and bytes that are not UTF-8 appear as escapes, while the valid UTF-8 of ü and
    // ß stays readable. The literals are broken before the "e" because a hexadecimal escape takes
    // in every hex digit that follows it. 131000 characters stay just below the 131072 bytes that
    // Linux commonly allows for one argument, so the tool itself has to do the shortening.
    const TCase cases[] = {
        {{"--speed", "1\n2"}, "'1\\n2'"},
        {{"--speed", "\x1b[31mred"}, "'\\x1B[31mred'"},
        {{"--frob\ritz"}, "'--frob\\x0Ditz'"},
        {{"--sides", "l\xffinks"}, "'l\\xFFinks'"},
        {{"--sides", "gr\xc3\xbc\xc3\x9f"
                     "e"},
         "'gr\xc3\xbc\xc3\x9f"
         "e'"},
        {{std::string(131000, 'x')}, "'xxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxx'..."},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Shown);
        const TToolResult r = RunTraceWith(c.Args);
        EXPECT_EQ(r.Status, 2);
        EXPECT_EQ(Lines(r.Err), 1) << r.Err;
        EXPECT_NE(r.Err.find(c.Shown), std::string::npos) << r.Err;
        // The limit is in bytes and covers the whole line, message text included; the argument of
        // 131000 characters is the one that puts it to the test.
        EXPECT_LT(r.Err.size(), 200u);
        // Lines counts newlines alone, so a raw escape or carriage return, which could recolour or
        // overwrite a terminal line, needs its own check.
        EXPECT_EQ(r.Err.find('\x1b'), std::string::npos);
        EXPECT_EQ(r.Err.find('\r'), std::string::npos);
    }
}

TEST(TraceToolTest, HelpPrintsUsageAndVersionTheVersion)
{
    const TToolResult r = RunTrace("--help");
    EXPECT_EQ(r.Status, 0);
    // Searching backwards from position 0 can only match at the very start, so this asks whether
    // the help begins with the usage line.
    EXPECT_EQ(r.Out.rfind("Usage: keilfeld-trace", 0), 0u);
    EXPECT_NE(r.Out.find("--png FILE"), std::string::npos);
    EXPECT_NE(r.Out.find("--sides SIDES"), std::string::npos);
    EXPECT_NE(r.Out.find("--series FROM:TO:STEP"), std::string::npos);
    // The line break and the indentation are part of the expected text: wrapping the help
    // differently means changing this string too.
    EXPECT_NE(r.Out.find("each voltage from FROM to TO in\n                 steps of STEP afresh"), std::string::npos);
    const TToolResult version = RunTrace("--version");
    EXPECT_EQ(version.Status, 0);
    // The pattern must match all of the output, and its dot does not match a newline, so the
    // version is exactly one line.
    EXPECT_TRUE(std::regex_match(version.Out, std::regex("keilfeld-trace [0-9]+\\.[0-9]+.*\n"))) << version.Out;
}

// "--name=value" is "--name value" for every option that takes a value: the same table, the
// same picture.
TEST(TraceToolTest, EveryOptionTakesItsValueAfterAnEqualsSignToo)
{
    const std::filesystem::path dir = ScratchDirectory("equals");
    const std::string spaced = (dir / "spaced.png").string(), joined = (dir / "joined.png").string();
    // Each pair is one run written in two ways. The picture case needs two file names, since the
    // second run would otherwise overwrite the picture it is compared with.
    const std::pair<std::vector<std::string>, std::vector<std::string>> cases[] = {
        {{"--voltage", "0", "--speed", "40", "--steps", "3000"}, {"--voltage=0", "--speed=40", "--steps=3000"}},
        {{"--voltage", "8000", "--sides", "left", "--steps", "2000"},
         {"--voltage=8000", "--sides=left", "--steps=2000"}},
        {{"--steps", "1500", "--png", spaced}, {"--steps=1500", "--png=" + joined}},
        {{"--sides", "none", "--speed", "7", "--steps", "900"}, {"--sides", "none", "--speed=7", "--steps", "900"}},
        // The readout's form of a voltage is its bar position.
        {{"--voltage", "7,5", "--steps", "1000"}, {"--voltage=7500", "--steps=1000"}},
        {{"--series", "4,0:5,0:0,5", "--steps", "1000"}, {"--series=4000:5000:500", "--steps=1000"}},
    };
    for (const auto& [apart, together] : cases) {
        SCOPED_TRACE(::testing::PrintToString(together));
        const TToolResult a = RunTraceWith(apart), b = RunTraceWith(together);
        ASSERT_EQ(a.Status, 0) << a.Err;
        ASSERT_EQ(b.Status, 0) << b.Err;
        EXPECT_EQ(a.Out, b.Out);
    }
    // Two images that failed to load would compare equal as well, which is why the next line asks
    // for one that is not null.
    EXPECT_EQ(QImage(QString::fromStdString(spaced)), QImage(QString::fromStdString(joined)));
    EXPECT_FALSE(QImage(QString::fromStdString(joined)).isNull());
    // A value after '=' may itself hold one.
    const TToolResult named = RunTraceWith({"--steps=10", "--png=" + (dir / "a=b.png").string()});
    // The option's name ends at the first '=', and the rest, here a path with "a=b.png" in it, is
    // the value. By the same split "--steps=1=2" is refused above, because "1=2" is no number.
    EXPECT_EQ(named.Status, 0) << named.Err;
    EXPECT_TRUE(std::filesystem::exists(dir / "a=b.png"));
}

// Pixels of exactly that colour within area.
int PixelsOfColour(const QImage& image, QRect area, QRgb colour)
{
    // bottom() and right() of a QRect are its last row and column, hence <= in both loops. The
    // mask drops alpha, so only red, green and blue have to agree. The area must lie inside the
    // image.
    int count = 0;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            count += (image.pixel(x, y) & 0xFFFFFFu) == (colour & 0xFFFFFFu);
    return count;
}

// As in the window, the wire's "+" and the plates' "-" are blank at voltage 0 and shown at
// every other voltage: black on the red wire and on the plates.
TEST(TraceToolTest, PictureBlanksTheChargeSignsAtVoltageZeroAsTheWindowDoes)
{
    const std::filesystem::path dir = ScratchDirectory("signs");
    // The rectangles must stay within the red disc and the plates. The panel around them is black,
    // and a rectangle reaching out to it would count black pixels even where no sign is drawn.
    const QRect signs[] = {
        QRect(296, 196, 11, 11),   // inside the wire's disc
        QRect(3, 170, 157, 61),    // inside the left plate
        QRect(440, 170, 157, 61),  // inside the right plate
    };
    // 9 is so small that a readout with one decimal rounds it to 0, yet the signs must be there:
    // they depend on the voltage itself, not on the text shown.
    for (const int voltage : {0, 9, 5000, 8000}) {
        SCOPED_TRACE(voltage);
        const std::filesystem::path png = dir / (std::to_string(voltage) + ".png");
        const TToolResult r = RunTrace("--steps 1 --voltage " + std::to_string(voltage) + " --png " + png.string());
        ASSERT_EQ(r.Status, 0) << r.Err;
        const QImage scene(QString::fromStdString(png.string()));
        // A picture that cannot be loaded has size 0 by 0, so this stops the test before pixels
        // are read from it.
        ASSERT_EQ(scene.size(), QSize(600, 710));
        for (const QRect& sign : signs) {
            const int black = PixelsOfColour(scene, sign, qRgb(0, 0, 0));
            if (voltage == 0)
                EXPECT_EQ(black, 0) << "a sign at " << sign.x() << "," << sign.y();
            else
                EXPECT_GT(black, 5) << "no sign at " << sign.x() << "," << sign.y();
        }
    }
}

// With a display scale the picture is the window's display copy at that scale: the panel's
// size times the scale, its bevel as wide as the scale's lines, not the 1x picture enlarged.
TEST(TraceToolTest, DisplayScaleWritesThePictureAtTheScreensResolution)
{
    const std::filesystem::path dir = ScratchDirectory("display-scale");
    // The size is 600 by 710 times the scale with the fraction dropped: 710 times 3.25 is 2307.5
    // and gives 2307. The bevel is rounded to the nearest whole pixel instead: 1.5 gives 2, 3.25
    // gives 3.
    const struct {
        const char* Scale;
        QSize Size;
        int Bevel;
    } cases[] = {{"1.5", QSize(900, 1065), 2}, {"2", QSize(1200, 1420), 2}, {"3.25", QSize(1950, 2307), 3}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Scale);
        const std::filesystem::path png = dir / (std::string(c.Scale) + ".png");
        const TToolResult r =
            RunTrace(std::string("--steps 2000 --display-scale ") + c.Scale + " --png " + png.string());
        ASSERT_EQ(r.Status, 0) << r.Err;
        const QImage scene(QString::fromStdString(png.string()));
        ASSERT_EQ(scene.size(), c.Size);
        // Down the left edge, away from the shapes: the lit bevel, then the black panel.
        for (int x = 0; x < c.Bevel + 2; ++x)
            EXPECT_EQ(scene.pixel(x, c.Size.height() / 2), x < c.Bevel ? qRgb(255, 255, 255) : qRgb(0, 0, 0)) << x;
    }
}

// The longest run of silver pixels in one row, within columns [from, to).
int LongestSilverRun(const QImage& image, int from, int to)
{
    // The run starts at 0 in each row, so silver at the end of one row never joins silver at the
    // start of the next. Only rows 0 to 702 are searched, and the image must be at least that high
    // and reach column to - 1.
    int longest = 0;
    for (int y = 0; y < 703; ++y)
        for (int x = from, run = 0; x < to; ++x) {
            run = IsSilver(image, x, y) ? run + 1 : 0;
            longest = std::max(longest, run);
        }
    return longest;
}

// The boxes change what is drawn, never the stored positions that the table prints.
TEST(TraceToolTest, SidesChangeThePictureNotTheTable)
{
    const std::filesystem::path dir = ScratchDirectory("sides");
    const std::string run = "--steps 30000 --speed 30 --voltage 7000";
    // This run without a picture is the reference: each table below must equal it byte for byte,
    // which also shows that writing a picture leaves the output unchanged.
    const TToolResult plain = RunTrace(run);
    ASSERT_EQ(plain.Status, 0) << plain.Err;
    struct TCase {
        const char* Sides;
        bool LongLeft, LongRight;  // segments show as long silver runs in a row
    };
    const TCase cases[] = {{"both", true, true}, {"left", true, false}, {"right", false, true}, {"none", false, false}};
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Sides);
        const std::filesystem::path png = dir / (std::string(c.Sides) + ".png");
        const TToolResult r = RunTrace(run + " --sides " + c.Sides + " --png " + png.string());
        ASSERT_EQ(r.Status, 0) << r.Err;
        EXPECT_EQ(r.Out, plain.Out);
        const QImage scene(QString::fromStdString(png.string()));
        ASSERT_EQ(scene.size(), QSize(600, 710));
        // Without segments a side keeps only the traces of its marks.
        EXPECT_EQ(LongestSilverRun(scene, 0, 295) > 20, c.LongLeft) << LongestSilverRun(scene, 0, 295);
        // The left side ends at column 294 and the right one begins at 305. The columns between
        // them, around the wire in the middle, count for neither side.
        EXPECT_EQ(LongestSilverRun(scene, 305, 600) > 20, c.LongRight) << LongestSilverRun(scene, 305, 600);
    }
}

TEST(TraceToolTest, UnwritablePictureFailsWithOneLineAndLeavesNothing)
{
    const std::filesystem::path dir = ScratchDirectory("unwritable");
    std::ofstream(dir / "plain-file") << "not a directory";
    std::filesystem::create_directory(dir / "a-directory");
    // The first parent does not exist, the second is a plain file, and the third target is itself
    // a directory. None of these depends on permission bits, so they fail for root as well.
    const std::filesystem::path paths[] = {dir / "missing" / "scene.png", dir / "plain-file" / "scene.png",
                                           dir / "a-directory"};
    for (const std::filesystem::path& path : paths) {
        SCOPED_TRACE(path.string());
        const TToolResult r = RunTrace("--steps 100 --png " + path.string());
        EXPECT_EQ(r.Status, 1);
        EXPECT_EQ(Lines(r.Err), 1) << r.Err;
        EXPECT_NE(r.Err.find(path.string()), std::string::npos) << r.Err;
    }
    // Nothing new anywhere: no picture, no temporary file.
    std::vector<std::string> left;
    // The walk goes into subfolders, so a temporary file left inside "a-directory" would be found
    // too. Directory order is unspecified, hence the sort before comparing.
    for (const auto& entry : std::filesystem::recursive_directory_iterator(dir))
        left.push_back(entry.path().filename().string());
    std::sort(left.begin(), left.end());
    EXPECT_EQ(left, (std::vector<std::string>{"a-directory", "plain-file"}));
}

TEST(TraceToolTest, PictureReplacesAnExistingFileWhole)
{
    const std::filesystem::path dir = ScratchDirectory("replace");
    const std::filesystem::path png = dir / "scene.png";
    std::ofstream(png) << "an old file";
    const TToolResult r = RunTrace("--steps 100 --png " + png.string());
    ASSERT_EQ(r.Status, 0) << r.Err;
    // The old text is no image and would load with an empty size, so the right size shows that the
    // new picture took its place.
    EXPECT_EQ(QImage(QString::fromStdString(png.string())).size(), QSize(600, 710));
    // The distance from the first entry to the end iterator is the number of entries; 1 means that
    // no temporary file stayed beside the picture.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir), std::filesystem::directory_iterator()), 1);
}

bool IsPng(const std::filesystem::path& path)
{
    std::ifstream file(path, std::ios::binary);
    // The buffer starts as eight zero bytes, so a missing or shorter file cannot match the
    // signature and gives false.
    std::string signature(8, '\0');
    file.read(signature.data(), 8);
    return signature == "\x89PNG\r\n\x1a\n";
}

// A tmpfs of one page mounted on dir and filled by a one-byte file, in a mount namespace that
// this test process takes for itself so the mount is seen nowhere else. False where the
// system does not allow it.
bool MountFullFileSystem(const std::filesystem::path& dir)
{
    // The order matters. The new namespace comes first, then all mounts are made private so that
    // nothing spreads back to the system's namespace, and only then is the tmpfs mounted. The
    // first step that fails skips the rest. Child processes inherit the namespace, so the tool
    // sees the full disk too.
    if (unshare(CLONE_NEWNS) != 0 || mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0 ||
        mount("keilfeld-test", dir.c_str(), "tmpfs", 0, "size=4k") != 0)
        return false;
    // With pages of 4 KiB the single byte takes up the only page there is. The temporary stream
    // closes at the end of the statement, so the space is used before the tool starts.
    std::ofstream(dir / "filler") << 'x';
    return true;
}

// What a path is, apart from its contents. Both fields at zero stand for a path that could not be
// examined, such as one that does not exist.
struct TFileKind {
    mode_t Type = 0;
    dev_t Device = 0;
    bool operator==(const TFileKind&) const = default;
};

TFileKind KindOf(const std::filesystem::path& path)
{
    // lstat does not follow a symbolic link, so a link put in the place of a node would show up as
    // a link.
    struct stat info {};
    if (lstat(path.c_str(), &info) != 0)
        return {};
    // The mask keeps the file type and drops the permission bits. The device number tells one
    // device node from another.
    return {static_cast<mode_t>(info.st_mode & S_IFMT), info.st_rdev};
}

// Every way the picture's write can fail ends with status 1 and one line, and leaves the
// folder as it was: no picture, no temporary file, a device node or pipe untouched.
TEST(TraceToolTest, PictureWriteFailuresLeaveEverythingAsItWas)
{
    const std::filesystem::path dir = ScratchDirectory("write-failures");
    struct TCase {
        std::string What;
        std::filesystem::path Target;
        std::function<void()> InChild;
        const char* Reason;  // in the error line
    };
    // The list is filled at run time because mounting and making device nodes need rights that
    // this process may lack. What is refused goes into untested instead of failing the test.
    std::vector<TCase> cases;
    std::vector<std::string> untested;

    const std::filesystem::path full = dir / "full-disk";
    std::filesystem::create_directory(full);
    if (MountFullFileSystem(full))
        cases.push_back({"full file system", full / "scene.png", {}, "No space left on device"});
    else
        untested.push_back("full file system (no tmpfs in a private mount namespace here)");
    // The same failure from inside the write, wherever mounting is not allowed: a file-size
    // limit, with its signal ignored so that the write itself reports it.
    const std::filesystem::path limited = dir / "limited";
    std::filesystem::create_directory(limited);
    cases.push_back({"write refused by the file-size limit", limited / "scene.png",
                     [] {
                         // By default this signal would end the tool, and its status would be
                         // negative. An ignored signal stays ignored across exec, as the limit
                         // stays in force, so the tool's write gets the error instead.
                         signal(SIGXFSZ, SIG_IGN);
                         const rlimit limit{1024, 1024};
                         setrlimit(RLIMIT_FSIZE, &limit);
                     },
                     "File too large"});

    const std::filesystem::path nodes = dir / "nodes";
    std::filesystem::create_directory(nodes);
    // Major number 1 with minor 7 or 3 makes the same devices as /dev/full and /dev/null. Working
    // on copies in the scratch folder keeps the system's own nodes out of reach if the tool should
    // replace its target.
    for (const auto& [name, minor] : {std::pair<const char*, int>{"full", 7}, {"null", 3}}) {
        if (mknod((nodes / name).c_str(), S_IFCHR | 0666, makedev(1, minor)) == 0)
            cases.push_back({std::string("copy of /dev/") + name, nodes / name, {}, "not a regular file"});
        else
            untested.push_back(std::string("copy of /dev/") + name + " (mknod not allowed)");
    }
    // Making a pipe needs no special rights, so failure here is a real error. Opening a pipe to
    // write normally blocks until a reader comes, so the tool has to refuse it by its type rather
    // than wait.
    ASSERT_EQ(mkfifo((nodes / "pipe").c_str(), 0666), 0);
    cases.push_back({"named pipe", nodes / "pipe", {}, "not a regular file"});

    for (const TCase& c : cases) {
        SCOPED_TRACE(c.What);
        const std::filesystem::path folder = c.Target.parent_path();
        // Taken afresh for each case, because the folders are not empty to begin with: the full
        // disk holds its filler, and the nodes share one folder.
        const std::vector<std::string> before = Listing(folder);
        const TFileKind kind = KindOf(c.Target);
        const TToolResult r = RunTraceWith({"--steps", "100", "--png", c.Target.string()}, c.InChild);
        EXPECT_EQ(r.Status, 1);
        // The table is held back when the picture fails, so standard output stays empty although
        // the steps themselves could be run.
        EXPECT_EQ(r.Out, "");
        EXPECT_EQ(Lines(r.Err), 1) << r.Err;
        EXPECT_NE(r.Err.find(c.Reason), std::string::npos) << r.Err;
        EXPECT_EQ(Listing(folder), before);
        // The listing compares names only. A picture renamed onto the device node would keep the
        // name but turn it into a regular file, and that shows here.
        EXPECT_EQ(KindOf(c.Target), kind);
    }
    // Cases that could not be set up are printed, so a passing run does not hide what it left out.
    for (const std::string& what : untested)
        std::printf("not tested here: %s\n", what.c_str());
    // Where nothing was mounted this call merely fails, and its result is ignored. Otherwise it
    // takes the tmpfs away, so the scratch folder can be deleted later.
    umount2(full.c_str(), MNT_DETACH);
}

// Standard output that cannot be written is an error too, never a success nor a signal.
TEST(TraceToolTest, FailedWritesToStandardOutputEndWithStatusOne)
{
    const auto toDevFull = [] {
        // An ignored signal would be inherited by the tool. Restoring the default means that the
        // tool has to deal with SIGPIPE itself; if it did not, the signal would end it and the
        // status would be negative.
        signal(SIGPIPE, SIG_DFL);
        // Opening /dev/full succeeds and each write to it fails for lack of space, so the error
        // comes from writing and not from opening.
        const int full = open("/dev/full", O_WRONLY);
        dup2(full, STDOUT_FILENO);
        close(full);
    };
    const auto toClosedPipe = [] {
        signal(SIGPIPE, SIG_DFL);
        int ends[2];
        if (pipe(ends) == 0) {
            // With its only read end closed, the pipe fails the first write with "Broken pipe".
            // The write end then takes the place of standard output, and its spare descriptor is
            // closed.
            close(ends[0]);
            dup2(ends[1], STDOUT_FILENO);
            close(ends[1]);
        }
    };
    struct TCase {
        const char* What;
        std::vector<std::string> Args;
        std::function<void()> InChild;
        const char* Reason;
    };
    // The short texts matter as much as the table: one line may sit in a buffer until the program
    // ends, so the failure may only appear at the last flush.
    const TCase cases[] = {
        {"run to /dev/full", {"--steps", "2300"}, toDevFull, "No space left on device"},
        {"run to a closed pipe", {"--steps", "2300"}, toClosedPipe, "Broken pipe"},
        {"--help to /dev/full", {"--help"}, toDevFull, "No space left on device"},
        {"--version to a closed pipe", {"--version"}, toClosedPipe, "Broken pipe"},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.What);
        const TToolResult r = RunTraceWith(c.Args, c.InChild);
        EXPECT_EQ(r.Status, 1);
        EXPECT_EQ(Lines(r.Err), 1) << r.Err;
        EXPECT_NE(r.Err.find("standard output: " + std::string(c.Reason)), std::string::npos) << r.Err;
    }
}

// The path's bytes name the file, encoding or not; a link keeps pointing at the new picture.
TEST(TraceToolTest, PicturePathIsUsedByteForByteAndLinksStay)
{
    const std::filesystem::path dir = ScratchDirectory("path-bytes");
    // The bytes 0xFF and 0xFE never occur in valid UTF-8, so a detour through decoded text would
    // change the name, and the listing below would differ.
    const std::string notUtf8 = "scene-\xff\xfe.png";
    const TToolResult r = RunTraceWith({"--steps", "100", "--png", (dir / notUtf8).string()});
    ASSERT_EQ(r.Status, 0) << r.Err;
    EXPECT_EQ(Listing(dir), std::vector<std::string>{notUtf8});
    EXPECT_TRUE(IsPng(dir / notUtf8));

    const std::filesystem::path links = ScratchDirectory("links");
    std::ofstream(links / "real.png") << "an old file";
    // The link's target is relative and is looked up from the link's own folder, whatever
    // directory the tool runs in.
    std::filesystem::create_symlink("real.png", links / "link.png");
    const TToolResult linked = RunTraceWith({"--steps", "100", "--png", (links / "link.png").string()});
    ASSERT_EQ(linked.Status, 0) << linked.Err;
    // Renaming a finished picture onto the link's path would replace the link itself. The link
    // must survive and the file it points to must hold the new picture.
    EXPECT_TRUE(std::filesystem::is_symlink(links / "link.png"));
    EXPECT_TRUE(IsPng(links / "real.png"));
    EXPECT_EQ(Listing(links), (std::vector<std::string>{"link.png", "real.png"}));
}

}  // namespace
