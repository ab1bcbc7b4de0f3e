// Exactness of long runs: the trace tool's printed table and the paint box it draws after
// 200,000 steps, compared with fingerprints recorded from a build whose default picture
// matched the expected paint box pixel for pixel. Every change to what a run computes or
// draws changes at least one of them.

#include "tests/tools/trace_tool_run.hpp"

#include <gtest/gtest.h>

#include <QImage>

#include <array>
#include <cinttypes>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <ostream>
#include <string>
#include <string_view>

namespace {

using namespace keilfeld::testing;

// FNV-1a, 64 bits: a function of the bytes alone, so the same on every machine.
std::uint64_t Fnv1a64(std::string_view bytes)
{
    std::uint64_t hash = 0xCBF29CE484222325u;
    for (const unsigned char byte : bytes) {
        hash ^= byte;
        hash *= 0x100000001B3u;
    }
    return hash;
}

std::string Hex(std::uint64_t value)
{
    char text[19];
    std::snprintf(text, sizeof text, "0x%016" PRIx64, value);
    return text;
}

// The paint box's pixels (the top 703 rows of the scene panel), row by row, each as its red,
// green and blue bytes: independent of how the image stores them.
std::string PaintBoxBytes(const QImage& scene)
{
    std::string bytes;
    bytes.reserve(600 * 703 * 3);
    for (int y = 0; y < 703; ++y)
        for (int x = 0; x < 600; ++x) {
            const QRgb pixel = scene.pixel(x, y);
            bytes += static_cast<char>(qRed(pixel));
            bytes += static_cast<char>(qGreen(pixel));
            bytes += static_cast<char>(qBlue(pixel));
        }
    return bytes;
}

struct TLongRun {
    const char* Name;
    const char* Options;
    // Of everything the tool prints: the recyclings, the active counts and the whole table,
    // the reals in %La, which shows every bit of the extended format.
    const char* PrintedHash;
    const char* PaintBoxHash;
};

// Recorded with keilfeld-trace OPTIONS --steps 200000 --png FILE on x86-64, from the build
// whose default picture passed PictureOfADefaultRunMatchesTheExpectedPaintBox; the values
// are those that this test prints when they differ. The software extended type and the ARM64
// build print and draw the same bytes (compare_traces.sh).
const TLongRun LongRuns[] = {
    {"Defaults", "--voltage 5000 --speed 20", "0x1f14da9e3390ac6a", "0xd5d35b307e5c8cc8"},
    // Its paint box shows the charge signs blank, as the window does at voltage 0 (recorded
    // again when the tool began to blank them; it differs only within the three signs).
    {"Voltage0Speed1", "--voltage 0 --speed 1", "0xa864f38aa5a8132e", "0x10620aeb7125e1f1"},
    {"Voltage8000Speed40RightSide", "--voltage 8000 --speed 40 --sides right", "0x0195d1d394b4e140",
     "0xb05437752462b3b8"},
};

void PrintTo(const TLongRun& run, std::ostream* out) { *out << run.Options; }

class LongRunExactnessTest : public ::testing::TestWithParam<TLongRun> {};

TEST_P(LongRunExactnessTest, PrintedTableAndPaintBoxAreTheRecordedOnes)
{
    const TLongRun& run = GetParam();
    const std::filesystem::path png = ScratchDirectory(run.Name) / "scene.png";
    const TToolResult r = RunTrace(std::string(run.Options) + " --steps 200000 --png " + png.string());
    ASSERT_EQ(r.Status, 0) << r.Err;
    EXPECT_EQ(r.Err, "");
    EXPECT_EQ(Hex(Fnv1a64(r.Out)), run.PrintedHash);
    const QImage scene(QString::fromStdString(png.string()));
    ASSERT_EQ(scene.size(), QSize(600, 710));
    EXPECT_EQ(Hex(Fnv1a64(PaintBoxBytes(scene))), run.PaintBoxHash);
}

INSTANTIATE_TEST_SUITE_P(Settings, LongRunExactnessTest, ::testing::ValuesIn(LongRuns),
                         [](const ::testing::TestParamInfo<TLongRun>& info) { return std::string(info.param.Name); });

// Beside the recorded fingerprints, where it exists: the picture that a default run must
// draw, kept beside the source tree.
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

}  // namespace
