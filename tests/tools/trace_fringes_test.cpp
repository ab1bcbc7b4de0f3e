// keilfeld-trace --fringes: the profile and the maxima after the table, the fringes in the
// picture, and nothing else changed. --light: the same picture in the light view.

#include "scene/light_view.hpp"
#include "scene/scene_geometry.hpp"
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
    const int top = FringeOverlayRect.Top;
    EXPECT_EQ(after.copy(0, 0, 600, top), before.copy(0, 0, 600, top));
    EXPECT_NE(after.copy(0, top, 600, 710 - top), before.copy(0, top, 600, 710 - top));
    // The middle of the bar is bright, half a spacing beside it dark.
    EXPECT_EQ(after.pixel(300, 706) & 0xFFFFFFu, 0xFFFFFFu);
    EXPECT_LT(qGray(after.pixel(static_cast<int>(std::lround(300 + spacing / 2)), 706)), 40);

    // --light: the same run and text; the scene is the dark one's light view pixel for pixel,
    // and the fringes are there in colours for white paper: the bar dark where it was bright,
    // the caption dark on white.
    const TToolResult light = RunTrace(run + (dir / "light.png").string() + " --fringes --light");
    ASSERT_EQ(light.Status, 0) << light.Err;
    EXPECT_EQ(light.Out, fringes.Out);
    const QImage lit(QString::fromStdString((dir / "light.png").string()));
    ASSERT_EQ(lit.size(), before.size());
    int differing = 0;
    for (int y = 0; y < top; ++y)
        for (int x = 0; x < 600; ++x)
            differing += (lit.pixel(x, y) & 0xFFFFFFu) != (LightPixelOf(before.pixel(x, y)) & 0xFFFFFFu);
    EXPECT_EQ(differing, 0);
    EXPECT_EQ(lit.pixel(20, 400) & 0xFFFFFFu, 0xFFFFFFu);
    EXPECT_EQ(lit.pixel(300, 706) & 0xFFFFFFu, 0u);
    int darkPixels = 0, lightPixels = 0;
    for (int y = top; y < 702; ++y)
        for (int x = 0; x < 300 - 11 * 20 / 2 - 30; ++x) {  // left of the fringes: the caption
            darkPixels += qGray(lit.pixel(x, y)) < 64;
            lightPixels += qGray(lit.pixel(x, y)) > 192;
        }
    EXPECT_GT(darkPixels, 50);
    EXPECT_GT(lightPixels, darkPixels);

    const TToolResult alone = RunTrace("--light --steps 10");
    EXPECT_EQ(alone.Status, 2);
    EXPECT_NE(alone.Err.find("--light needs --png"), std::string::npos) << alone.Err;
}

}  // namespace
}  // namespace keilfeld::testing
