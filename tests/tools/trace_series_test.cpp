// keilfeld-trace --series: the measured wavelength and angle against a fit of the wave fronts
// the tool prints, the predicted spacing against the measured one, the table read back as a
// spreadsheet reads it, rows without overlap, and a CSV that cannot be written.

#include "tests/texts/spreadsheet_reading.hpp"
#include "tests/tools/trace_tool_run.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <numbers>
#include <sstream>
#include <string>
#include <vector>

namespace keilfeld::testing {
namespace {

const std::string RunSettings = " --speed 40 --steps 150000";
constexpr double ScreenLineY = 300 - 702;  // the screen bar's upper edge in the model plane
const std::vector<std::string> Header = {
    "Ablenkspannung (rel. Einh.)", "Maxima",   "Abstand gemessen (px)", "Wellenlänge (px)", "Winkel (°)",
    "Abstand berechnet (px)",      "Bemerkung"};

std::string FileText(const std::filesystem::path& path)
{
    std::ifstream file(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

double Number(const std::string& cell)
{
    const std::optional<double> number = GermanNumber(cell);
    EXPECT_TRUE(number.has_value()) << "'" << cell << "' is no number";
    return number.value_or(std::nan(""));
}

// Least squares: the value of the line through (x, y) at at.
double FitAt(const std::vector<double>& x, const std::vector<double>& y, double at, double* slope = nullptr)
{
    const double n = static_cast<double>(x.size());
    double sx = 0, sy = 0, sxx = 0, sxy = 0;
    for (std::size_t i = 0; i < x.size(); ++i) {
        sx += x[i];
        sy += y[i];
        sxx += x[i] * x[i];
        sxy += x[i] * y[i];
    }
    const double b = (n * sxy - sx * sy) / (n * sxx - sx * sx);
    if (slope)
        *slope = b;
    return (sy - b * sx) / n + b * at;
}

struct THalfFit {
    double Wavelength;    // pixels, along the fronts' normal
    double AngleDegrees;  // of the fronts as lines, at the screen's line, -90 to 90
};

// From the printed table alone: one half's fronts that span the middle of the screen within a
// few wavelengths of its line; their height there against their age gives the spacing per
// period, their tilt against their height the tilt at the line.
THalfFit FitHalf(const std::string& trace, int inner, int outer)
{
    struct TPoint {
        double X = 0, Y = 0;
    };
    std::vector<std::vector<TPoint>> points(121, std::vector<TPoint>(4));
    std::vector<long> ticks(121, 0);
    std::istringstream lines(trace);
    for (std::string line; std::getline(lines, line);) {
        std::istringstream words(line);
        std::string word, x, y, skip;
        int k = 0, p = 0;
        long t = 0;
        if (!(words >> word >> k >> p >> x >> y >> skip >> skip >> skip >> skip >> t) || word != "wavefront")
            continue;
        points[k][p] = {std::strtod(x.c_str(), nullptr), std::strtod(y.c_str(), nullptr)};
        if (p == 0)
            ticks[k] = t;
    }
    std::vector<double> ages, heights, tilts;
    for (int k = 1; k <= 120; ++k) {
        const TPoint a = points[k][inner], b = points[k][outer];
        if (ticks[k] <= 0 || std::min(a.X, b.X) > 0 || std::max(a.X, b.X) < 0)
            continue;
        const double y = a.Y + (b.Y - a.Y) * (0 - a.X) / (b.X - a.X);
        if (std::abs(y - ScreenLineY) > 25)
            continue;
        double tilt = std::atan2(b.Y - a.Y, b.X - a.X) * 180 / std::numbers::pi;
        tilt += tilt > 90 ? -180 : tilt <= -90 ? 180 : 0;
        ages.push_back(static_cast<double>(ticks[k]));
        heights.push_back(y);
        tilts.push_back(tilt);
    }
    EXPECT_GE(ages.size(), 4u);
    // One period: the launches' interval, the smallest gap between two fronts' ages.
    std::vector<double> sorted = ages;
    std::sort(sorted.begin(), sorted.end());
    double period = 1e9;
    for (std::size_t i = 1; i < sorted.size(); ++i)
        period = std::min(period, sorted[i] - sorted[i - 1]);
    double perTick = 0;
    FitAt(ages, heights, 0, &perTick);
    const double tilt = FitAt(heights, tilts, ScreenLineY);
    return {std::abs(perTick) * period * std::cos(tilt * std::numbers::pi / 180), tilt};
}

TEST(TraceSeriesTest, WavelengthAndAngleAgreeWithAFitOfThePrintedWaveFronts)
{
    for (const char* voltage : {"4,0", "6,0", "8,0"}) {
        SCOPED_TRACE(voltage);
        const TToolResult trace = RunTrace(std::string("--voltage ") + voltage + RunSettings);
        const TToolResult series = RunTrace(std::string("--series ") + voltage + ":" + voltage + ":1" + RunSettings);
        ASSERT_EQ(trace.Status, 0) << trace.Err;
        ASSERT_EQ(series.Status, 0) << series.Err;
        const TSheet sheet = ReadPasted(series.Out);
        ASSERT_EQ(sheet.size(), 2u) << "a header and one row";
        EXPECT_EQ(sheet[0], Header);
        EXPECT_EQ(sheet[1][0], voltage);

        const THalfFit right = FitHalf(trace.Out, 0, 1), left = FitHalf(trace.Out, 2, 3);
        EXPECT_NEAR(right.Wavelength, left.Wavelength, 0.05) << "the halves are mirror images";
        EXPECT_NEAR(Number(sheet[1][3]), (right.Wavelength + left.Wavelength) / 2, 0.5);
        EXPECT_NEAR(Number(sheet[1][4]), std::abs(right.AngleDegrees - left.AngleDegrees), 0.2);
    }
}

TEST(TraceSeriesTest, PredictedSpacingMatchesTheMeasuredAndTheCsvReadsBackAsThePrintedTable)
{
    const std::filesystem::path dir = ScratchDirectory("series");
    const TToolResult r = RunTrace("--series 4,0:8,0:0,5 --series-csv " + (dir / "reihe.csv").string() + RunSettings);
    ASSERT_EQ(r.Status, 0) << r.Err;
    EXPECT_EQ(r.Err, "");
    const TSheet pasted = ReadPasted(r.Out);
    ASSERT_EQ(pasted.size(), 10u);
    EXPECT_EQ(pasted[0], Header);
    double previous = 1e9;
    for (std::size_t i = 1; i < pasted.size(); ++i) {
        const std::vector<std::string>& row = pasted[i];
        SCOPED_TRACE(row[0]);
        ASSERT_EQ(row.size(), Header.size());
        EXPECT_DOUBLE_EQ(Number(row[0]), 4.0 + 0.5 * static_cast<double>(i - 1));
        EXPECT_GE(Number(row[1]), 3);
        const double measured = Number(row[2]);
        EXPECT_NEAR(Number(row[5]), measured, 1.0) << "predicted against measured";
        EXPECT_LT(measured, previous);
        previous = measured;
        EXPECT_EQ(row[6], "");
    }
    EXPECT_EQ(ReadCsv(FileText(dir / "reihe.csv"), ';'), pasted);
    EXPECT_EQ(Listing(dir), std::vector<std::string>{"reihe.csv"}) << "no temporary file left";
}

TEST(TraceSeriesTest, RowsWithoutOverlapSaySoAndLeaveTheirNumbersEmpty)
{
    for (const std::string args : {"--series 1,0:1,0:1", "--series 8:8:1 --sides left"}) {
        SCOPED_TRACE(args);
        const TToolResult r = RunTrace(args + RunSettings);
        ASSERT_EQ(r.Status, 0) << r.Err;
        const TSheet sheet = ReadPasted(r.Out);
        ASSERT_EQ(sheet.size(), 2u);
        EXPECT_EQ(sheet[1], (std::vector<std::string>{sheet[1][0], "0", "", "", "", "", "keine Überlagerung"}));
    }
}

TEST(TraceSeriesTest, ACsvThatCannotBeWrittenIsRefusedInGermanAndLeavesNoFile)
{
    const std::filesystem::path dir = ScratchDirectory("series-unwritable");
    // Permission bits do not stop root: a path under a regular file stops everyone.
    std::ofstream(dir / "blocker") << "x";
    std::filesystem::create_directory(dir / "ordner");
    const std::pair<std::filesystem::path, const char*> cases[] = {
        {dir / "blocker" / "reihe.csv", "ein Teil des Pfads ist kein Ordner"},
        {dir / "ordner", "dort liegt etwas anderes als eine Datei"},
    };
    for (const auto& [target, reason] : cases) {
        SCOPED_TRACE(target);
        const TToolResult r = RunTrace("--series 4:8:1 --series-csv " + target.string() + RunSettings);
        EXPECT_EQ(r.Status, 1);
        EXPECT_EQ(r.Out, "");
        EXPECT_TRUE(r.Err.starts_with("keilfeld-trace: die CSV-Datei '")) << r.Err;
        EXPECT_TRUE(r.Err.ends_with(" lässt sich nicht schreiben: " + std::string(reason) + "\n")) << r.Err;
        EXPECT_EQ(std::count(r.Err.begin(), r.Err.end(), '\n'), 1);
    }
    EXPECT_EQ(Listing(dir), (std::vector<std::string>{"blocker", "ordner"}));
    EXPECT_EQ(FileText(dir / "blocker"), "x");
    EXPECT_TRUE(std::filesystem::is_empty(dir / "ordner"));
}

}  // namespace
}  // namespace keilfeld::testing
