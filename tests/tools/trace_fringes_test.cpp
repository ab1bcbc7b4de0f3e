// keilfeld-trace --fringes: the profile and the maxima after the table, the fringes in the
// picture, and nothing else changed.

#include "tests/tools/trace_tool_run.hpp"

#include <gtest/gtest.h>

#include <QImage>

#include <cmath>
#include <sstream>
#include <string>
#include <vector>

namespace keilfeld::testing {
namespace {

TEST(TraceFringesTest, PrintsTheProfileAfterTheTableAndDrawsTheFringesOverTheScreenOnly)
{
    const std::filesystem::path dir = ScratchDirectory("fringes");
    const std::string run = "--voltage 8000 --speed 40 --steps 170000 --png ";
    const TToolResult plain = RunTrace(run + (dir / "plain.png").string());
    const TToolResult fringes = RunTrace(run + (dir / "fringes.png").string() + " --fringes");
    ASSERT_EQ(plain.Status, 0) << plain.Err;
    ASSERT_EQ(fringes.Status, 0) << fringes.Err;
    ASSERT_EQ(fringes.Out.compare(0, plain.Out.size(), plain.Out), 0) << "the table comes first, unchanged";

    std::istringstream added(fringes.Out.substr(plain.Out.size()));
    int columns = 0, count = -1;
    double spacing = 0, brightest = 0;
    std::vector<double> maxima;
    for (std::string word; added >> word;) {
        if (word == "intensity") {
            int column = 0;
            double value = 0;
            added >> column >> value;
            EXPECT_EQ(column, columns++);
            EXPECT_GE(value, 0.0);
            EXPECT_LE(value, 2.0);
            brightest = std::max(brightest, value);
        } else if (word == "maximum") {
            maxima.emplace_back();
            added >> maxima.back();
        } else {
            ASSERT_EQ(word, "fringes");
            added >> count >> spacing;
        }
    }
    EXPECT_EQ(columns, 600);
    EXPECT_GT(brightest, 1.99);
    ASSERT_EQ(count, static_cast<int>(maxima.size()));
    ASSERT_GE(count, 5);
    // One source, two mirrored halves: the maxima lie mirrored about the middle column.
    for (int i = 0; i < count; ++i)
        EXPECT_NEAR(maxima[static_cast<std::size_t>(i)] - 300, 300 - maxima[static_cast<std::size_t>(count - 1 - i)],
                    0.01);
    EXPECT_NEAR(spacing, (maxima.back() - maxima.front()) / (count - 1), 0.001);

    const QImage before(QString::fromStdString((dir / "plain.png").string()));
    const QImage after(QString::fromStdString((dir / "fringes.png").string()));
    ASSERT_EQ(after.size(), before.size());
    // The fringes are drawn over the strip just above the screen and the screen bar only.
    EXPECT_EQ(after.copy(0, 0, 600, 650), before.copy(0, 0, 600, 650));
    EXPECT_NE(after.copy(0, 650, 600, 60), before.copy(0, 650, 600, 60));
    // The middle of the bar is bright, half a spacing beside it dark.
    EXPECT_EQ(after.pixel(300, 706) & 0xFFFFFFu, 0xFFFFFFu);
    EXPECT_LT(qGray(after.pixel(static_cast<int>(std::lround(300 + spacing / 2)), 706)), 40);
}

}  // namespace
}  // namespace keilfeld::testing
