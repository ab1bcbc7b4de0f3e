// The trace tool as a user runs it: its output format, its picture of the scene and its
// answers to bad input.

#include "child_process.hpp"

#include <gtest/gtest.h>

#include <QImage>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

namespace {

struct TToolResult {
    int Status;
    std::string Out;
    std::string Err;
};

// args as typed on a command line: words separated by blanks, '' an empty word.
TToolResult RunTrace(const std::string& args)
{
    std::vector<std::string> arguments{KEILFELD_TRACE};
    std::istringstream words(args);
    for (std::string word; words >> word;)
        arguments.push_back(word == "''" ? "" : word);
    const keilfeld::testing::TChildResult child =
        keilfeld::testing::RunChild(arguments, {}, ::testing::TempDir(), std::chrono::seconds(300));
    return {child.Exited ? child.ExitCode : -1, child.Out, child.Err};
}

TEST(TraceToolTest, PrintsActiveCountsAndTheWholeTable)
{
    const TToolResult r = RunTrace("--voltage 5000 --speed 20 --steps 4600");
    ASSERT_EQ(r.Status, 0) << r.Err;
    EXPECT_EQ(r.Err, "");
    std::istringstream lines(r.Out);
    std::string line;
    std::getline(lines, line);
    EXPECT_EQ(line, "active 2250 2");
    std::getline(lines, line);
    EXPECT_EQ(line, "active 4500 3");
    const std::regex row(R"(wavefront (\d+) ([0-3]) (\S+) (\S+) (\S+) (\S+) (-?\d+) (-?\d+) (-?\d+))");
    int rows = 0;
    while (std::getline(lines, line)) {
        std::smatch m;
        ASSERT_TRUE(std::regex_match(line, m, row)) << line;
        EXPECT_EQ(std::stoi(m[1]), 1 + rows / 4);
        EXPECT_EQ(std::stoi(m[2]), rows % 4);
        if (rows == 0) {
            EXPECT_EQ(m[9], "4600");  // wave front 1's step counter
            // Reals round-trip exactly through %La.
            long double y = 0;
            ASSERT_EQ(std::sscanf(m[4].str().c_str(), "%La", &y), 1);
            EXPECT_LT(y, 300.0L);
        }
        ++rows;
    }
    EXPECT_EQ(rows, 480);
    // A fresh launch prints the exact source position in hexadecimal.
    EXPECT_NE(r.Out.find("wavefront 120 3 0x0p+0 0x9.6p+5 "), std::string::npos);
}

TEST(TraceToolTest, ReportsRecyclingWithItsStep)
{
    const TToolResult r = RunTrace("--voltage 0 --speed 40 --steps 91125");
    ASSERT_EQ(r.Status, 0) << r.Err;
    EXPECT_NE(r.Out.find("recycle 90000 1\nrecycle 91125 2\n"), std::string::npos);
    EXPECT_NE(r.Out.find("active 88875 80\n"), std::string::npos);
}

TEST(TraceToolTest, RejectsBadInputWithOneLineAndStatusTwo)
{
    const std::pair<const char*, const char*> cases[] = {
        {"--voltage 8001", "--voltage"}, {"--voltage -1", "--voltage"}, {"--speed 0", "--speed"},
        {"--speed 41", "--speed"},       {"--speed 12x", "--speed"},   {"--steps", "--steps"},
        {"--steps 0", "--steps"},        {"--steps 100000001", "--steps"}, {"--steps abc", "--steps"},
        {"--speed ''", "--speed"},       {"--speed +5", "--speed"},    {"--frobnicate 1", "--frobnicate"},
        {"--voltage 99999999999999999999", "--voltage"},
        {"--sides diagonal", "--sides"}, {"--sides", "--sides"},          {"--sides ''", "--sides"},
        {"--sides BOTH", "--sides"},     {"--png", "--png"},              {"--png ''", "--png"},
    };
    for (const auto& [args, named] : cases) {
        SCOPED_TRACE(args);
        const TToolResult r = RunTrace(args);
        EXPECT_EQ(r.Status, 2);
        EXPECT_EQ(r.Out, "");
        EXPECT_NE(r.Err.find(named), std::string::npos) << r.Err;
        EXPECT_EQ(std::count(r.Err.begin(), r.Err.end(), '\n'), 1) << r.Err;
    }
    const TToolResult range = RunTrace("--speed 41");
    EXPECT_NE(range.Err.find("1 to 40"), std::string::npos) << range.Err;
    const TToolResult sides = RunTrace("--sides up");
    EXPECT_NE(sides.Err.find("both, left, right or none"), std::string::npos) << sides.Err;
}

TEST(TraceToolTest, HelpPrintsUsage)
{
    const TToolResult r = RunTrace("--help");
    EXPECT_EQ(r.Status, 0);
    EXPECT_EQ(r.Out.rfind("Usage: keilfeld-trace", 0), 0u);
    EXPECT_NE(r.Out.find("--png FILE"), std::string::npos);
    EXPECT_NE(r.Out.find("--sides SIDES"), std::string::npos);
}

// A fresh directory for one test's files.
std::filesystem::path ScratchDirectory(const std::string& name)
{
    const std::filesystem::path dir = std::filesystem::path(::testing::TempDir()) / ("keilfeld-trace-" + name);
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    return dir;
}

bool IsSilver(const QImage& image, int x, int y) { return (image.pixel(x, y) & 0xFFFFFFu) == 0xC0C0C0u; }

// The longest run of silver pixels in one row, within columns [from, to).
int LongestSilverRun(const QImage& image, int from, int to)
{
    int longest = 0;
    for (int y = 0; y < 703; ++y)
        for (int x = from, run = 0; x < to; ++x) {
            run = IsSilver(image, x, y) ? run + 1 : 0;
            longest = std::max(longest, run);
        }
    return longest;
}

TEST(TraceToolTest, PictureOfADefaultRunMatchesTheExpectedPaintBox)
{
    if (!std::filesystem::exists(KEILFELD_EXPECTED_PAINTBOX))
        GTEST_SKIP() << "no expected picture at " << KEILFELD_EXPECTED_PAINTBOX;
    const std::filesystem::path png = ScratchDirectory("defaults") / "scene.png";
    const TToolResult r = RunTrace("--png " + png.string());
    ASSERT_EQ(r.Status, 0) << r.Err;
    EXPECT_EQ(r.Err, "");

    // A 24-bit PNG: 8 bits per channel, colour type 2 (RGB, no alpha).
    std::ifstream file(png, std::ios::binary);
    std::array<char, 26> header{};
    file.read(header.data(), header.size());
    EXPECT_EQ(header[24], 8);
    EXPECT_EQ(header[25], 2);

    const QImage scene(QString::fromStdString(png.string()));
    const QImage expected(KEILFELD_EXPECTED_PAINTBOX);
    ASSERT_EQ(scene.size(), QSize(600, 710));
    ASSERT_EQ(expected.size(), QSize(600, 703));
    // The whole scene panel: the screen below the paint box, the wire.
    EXPECT_EQ(scene.pixel(300, 706), 0xFFFFFFFFu);
    EXPECT_EQ(scene.pixel(293, 200), 0xFFFF0000u);
    // No fixed element is silver, and drawing never reads a pixel: over the fixed elements as
    // over the black, a pixel is silver exactly when the wave fronts left it silver.
    int differing = 0, silver = 0;
    for (int y = 0; y < 703; ++y)
        for (int x = 0; x < 600; ++x) {
            differing += IsSilver(scene, x, y) != IsSilver(expected, x, y);
            silver += IsSilver(expected, x, y);
        }
    EXPECT_GT(silver, 10000);
    EXPECT_EQ(differing, 0);
}

// The boxes change what is drawn, never the stored positions that the table prints.
TEST(TraceToolTest, SidesChangeThePictureNotTheTable)
{
    const std::filesystem::path dir = ScratchDirectory("sides");
    const std::string run = "--steps 30000 --speed 30 --voltage 7000";
    const TToolResult plain = RunTrace(run);
    ASSERT_EQ(plain.Status, 0) << plain.Err;
    struct TCase {
        const char* Sides;
        bool LongLeft, LongRight;  // segments show as long silver runs in a row
    };
    const TCase cases[] = {
        {"both", true, true}, {"left", true, false}, {"right", false, true}, {"none", false, false}};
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
        EXPECT_EQ(LongestSilverRun(scene, 305, 600) > 20, c.LongRight) << LongestSilverRun(scene, 305, 600);
    }
}

TEST(TraceToolTest, UnwritablePictureFailsWithOneLineAndLeavesNothing)
{
    const std::filesystem::path dir = ScratchDirectory("unwritable");
    std::ofstream(dir / "plain-file") << "not a directory";
    std::filesystem::create_directory(dir / "a-directory");
    const std::filesystem::path paths[] = {dir / "missing" / "scene.png", dir / "plain-file" / "scene.png",
                                           dir / "a-directory"};
    for (const std::filesystem::path& path : paths) {
        SCOPED_TRACE(path.string());
        const TToolResult r = RunTrace("--steps 100 --png " + path.string());
        EXPECT_EQ(r.Status, 1);
        EXPECT_EQ(std::count(r.Err.begin(), r.Err.end(), '\n'), 1) << r.Err;
        EXPECT_NE(r.Err.find(path.string()), std::string::npos) << r.Err;
    }
    // Nothing new anywhere: no picture, no temporary file.
    std::vector<std::string> left;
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
    EXPECT_EQ(QImage(QString::fromStdString(png.string())).size(), QSize(600, 710));
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir), std::filesystem::directory_iterator()), 1);
}

}  // namespace
