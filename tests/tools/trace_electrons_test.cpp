// keilfeld-trace --electrons: one line per electron after the table and the profile, only where
// the printed intensity is not 0, the same for the same seed; the face-on picture shows exactly
// the electrons printed.

#include "tests/tools/trace_tool_run.hpp"

#include <gtest/gtest.h>

#include <QImage>

#include <set>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

namespace keilfeld::testing {
namespace {

// Both vectors follow print order. The column number printed with an intensity is read but not
// kept, so Intensity[column] is right only while the tool prints the columns in order from 0.
struct TElectronLines {
    std::vector<double> Intensity;
    std::vector<std::pair<int, int>> Hits;  // column, row, in order
};

// Sorts each line by its first word. Lines of neither kind, such as the table's, may come only
// before the first electron.
TElectronLines ReadElectrons(const std::string& out)
{
    TElectronLines lines;
    std::istringstream text(out);
    for (std::string line; std::getline(text, line);) {
        std::istringstream words(line);
        std::string word;
        words >> word;
        if (word == "intensity") {
            int column = 0;
            double value = 0;
            words >> column >> value;
            lines.Intensity.push_back(value);
        } else if (word == "electron") {
            unsigned long long number = 0;
            // A line that ends early leaves the -1 in place, and the range check in the test below
            // then rejects it.
            int column = -1, row = -1;
            words >> number >> column >> row;
            // Hits has not grown yet, so the first electron must be number 1, the next 2, without
            // gaps.
            EXPECT_EQ(number, lines.Hits.size() + 1) << line;
            lines.Hits.emplace_back(column, row);
        } else {
            EXPECT_TRUE(lines.Hits.empty()) << "the electrons come last: " << line;
        }
    }
    return lines;
}

TEST(TraceElectronsTest, LandWhereTheIntensityIsAndShowOnTheFace)
{
    const std::filesystem::path dir = ScratchDirectory("electrons");
    const std::string run = "--voltage 8,0 --speed 40 --steps 150000 --fringes --electrons 3000 --seed 11";
    // Only this run draws the picture, so its equality with the second run also shows that drawing
    // leaves the printed text alone.
    const TToolResult first = RunTrace(run + " --electron-png " + (dir / "face.png").string());
    const TToolResult again = RunTrace(run);
    // The settings end in the seed, so the appended digit turns 11 into 112.
    const TToolResult other = RunTrace(run + "2");
    ASSERT_EQ(first.Status, 0) << first.Err;
    ASSERT_EQ(again.Status, 0) << again.Err;
    EXPECT_EQ(first.Out, again.Out) << "the same seed and run give the same electrons";
    EXPECT_NE(first.Out, other.Out) << "another seed, other electrons";

    const TElectronLines lines = ReadElectrons(first.Out);
    ASSERT_EQ(lines.Intensity.size(), 600u);
    ASSERT_EQ(lines.Hits.size(), 3000u);
    // The face has one pixel for two columns: columns 598 and 599 both land on x 299, while rows
    // stay as they are. A set, since several electrons may share a pixel.
    std::set<std::pair<int, int>> exposed;
    for (const auto& [column, row] : lines.Hits) {
        // Must stop the test on failure, because column is the index into Intensity next.
        ASSERT_TRUE(column >= 0 && column < 600 && row >= 0 && row < 300) << column << " " << row;
        EXPECT_GT(lines.Intensity[static_cast<std::size_t>(column)], 0.0) << "an electron where no wave arrives";
        exposed.emplace(column / 2, row);
    }

    QImage face(QString::fromStdString((dir / "face.png").string()));
    ASSERT_EQ(face.size(), QSize(300, 300));
    // Any colour but black counts as lit; the mask drops the alpha byte.
    std::set<std::pair<int, int>> lit;
    for (int y = 0; y < face.height(); ++y)
        for (int x = 0; x < face.width(); ++x)
            if ((face.pixel(x, y) & 0xFFFFFFu) != 0)
                lit.emplace(x, y);
    EXPECT_EQ(lit, exposed);
}

// Status 2 is a refusal; status 0 is a run that ends well with a remark on standard error. Neither
// prints an electron. The seed 4294967296 is 2^32, one above the largest 32-bit value.
TEST(TraceElectronsTest, RefusalsAndARunWithoutAWaveAtTheScreen)
{
    const struct {
        const char* Args;
        int Status;
        const char* Err;  // how standard error begins
    } cases[] = {
        {"--electron-png x.png --steps 10", 2, "keilfeld-trace: --electron-png needs --electrons"},
        {"--electrons 0", 2, "keilfeld-trace: --electrons '0' is out of range"},
        {"--electrons 10 --seed 4294967296", 2, "keilfeld-trace: --seed '4294967296' is out of range"},
        {"--seed 3 --steps 10", 0, "keilfeld-trace: --seed ohne --electrons bewirkt nichts"},
        {"--electrons 10 --steps 1000", 0, "keilfeld-trace: noch keine Welle am Schirm"},
    };
    for (const auto& c : cases) {
        const TToolResult result = RunTrace(c.Args);
        EXPECT_EQ(result.Status, c.Status) << c.Args << "\n" << result.Err;
        // Searching backwards from position 0 can match only at the start, so this tests a prefix.
        EXPECT_EQ(result.Err.rfind(c.Err, 0), 0u) << c.Args << "\n" << result.Err;
        EXPECT_EQ(result.Out.find("electron "), std::string::npos) << c.Args;
    }
}

}  // namespace
}  // namespace keilfeld::testing
