// The fringes against the wave fronts themselves: the maxima where a left and a right front
// meet on the screen's line (watched step by step, with no phase interpolated), the spacing
// against the two-beam formula, and the cases without fringes.

#include "simulation/fringe_measure.hpp"
#include "simulation/fringes.hpp"
#include "simulation/headless_run.hpp"
#include "simulation/run_loop.hpp"
#include "simulation/wave_fronts.hpp"
#include "tests/support/fresh_simulation_test.hpp"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstdint>
#include <limits>
#include <optional>
#include <vector>

namespace keilfeld::testing {
namespace {

constexpr double LineY = TFringeProfile::ScreenLineY;
constexpr double NoCrossing = std::numeric_limits<double>::quiet_NaN();
// The highest speed: the fronts reach the screen in the fewest steps.
constexpr std::int32_t Speed = 40;
constexpr std::int64_t Steps = 170000;

// Where the half from point a to point b crosses the screen's line, or NaN.
double Crossing(const TWaveFront& w, int a, int b)
{
    const double ya = static_cast<double>(w[a].Y) - LineY, yb = static_cast<double>(w[b].Y) - LineY;
    if (ya == yb || (ya > 0) == (yb > 0))
        return NoCrossing;
    const double xa = static_cast<double>(w[a].X), xb = static_cast<double>(w[b].X);
    return xa + (xb - xa) * ya / (ya - yb);
}

struct TFrontState {
    std::int32_t Ticks = -1;
    double Right = NoCrossing, Left = NoCrossing;
};

// A run to the end, watching every step for a right and a left front, launched a whole number
// of periods apart, that pass each other on the screen's line: there they are in phase.
struct TWatchedRun {
    THeadlessRun Run;
    int Active = 1;
    std::vector<double> Meetings;  // columns
    std::array<TFrontState, WaveFrontCount + 1> before{}, now{};

    explicit TWatchedRun(int voltage)
    {
        Run.Voltage = voltage;
        Run.Speed = Speed;
        Run.StopAfter = Steps;
        const std::int64_t period = 45000 / Speed;  // 1125, no half to round
        Run.OnStepEnded = [this, period](std::int64_t, int active) {
            Active = active;
            for (int k = 1; k <= WaveFrontCount; ++k) {
                const TWaveFront& w = Run.Simulation.WaveFronts[k];
                now[k] = {w[0].Ticks, k <= active ? Crossing(w, 0, 1) : NoCrossing,
                          k <= active ? Crossing(w, 2, 3) : NoCrossing};
            }
            int rights[WaveFrontCount], lefts[WaveFrontCount], r = 0, l = 0;
            for (int k = 1; k <= active; ++k) {
                if (now[k].Ticks != before[k].Ticks + 1)
                    continue;  // launched again since
                if (!std::isnan(now[k].Right) && !std::isnan(before[k].Right))
                    rights[r++] = k;
                if (!std::isnan(now[k].Left) && !std::isnan(before[k].Left))
                    lefts[l++] = k;
            }
            for (int i = 0; i < r; ++i)
                for (int j = 0; j < l; ++j) {
                    const TFrontState &ra = now[rights[i]], &pa = before[rights[i]];
                    const TFrontState &lb = now[lefts[j]], &pb = before[lefts[j]];
                    if ((ra.Ticks - lb.Ticks) % period != 0)
                        continue;
                    const double then = pa.Right - pb.Left, gap = ra.Right - lb.Left;
                    if ((then < 0) != (gap < 0) || gap == 0)
                        Meetings.push_back(300 + pa.Right + (ra.Right - pa.Right) * then / (then - gap));
                }
            before = now;
        };
    }
};

class FringeTest : public FreshSimulationTest {
protected:
    TFringeProfile Profile(TWatchedRun& watched, bool left = true, bool right = true)
    {
        RunSimulation(watched.Run.Simulation, watched.Run, TRunOptions{.Pacing = false});
        TFringeProfile profile;
        profile.Compute(watched.Run.Simulation.WaveFronts, watched.Active, left, right, EmissionInterval(Speed));
        return profile;
    }
};

// Distance from a column to the nearest meeting of fronts.
double NearestMeeting(const std::vector<double>& meetings, double column)
{
    double nearest = std::numeric_limits<double>::infinity();
    for (double m : meetings)
        nearest = std::min(nearest, std::abs(m - column));
    return nearest;
}

// The two-beam spacing from the fronts at the middle of the screen: the distance between
// consecutive right fronts there, over twice the sine of half the angle between the halves.
double ExpectedSpacing(const TWaveFrontTable& table)
{
    // Right fronts whose half spans x = 0: their height there, by age.
    struct TAt {
        double Age, Y, DirX, DirY;
    };
    std::vector<TAt> fronts;
    for (int k = 1; k <= WaveFrontCount; ++k) {
        const TWaveFront& w = table[k];
        const double x0 = static_cast<double>(w[0].X), x1 = static_cast<double>(w[1].X);
        if (w[0].Ticks <= 0 || x0 > 0 || x1 < 0 || x0 == x1)
            continue;
        const double y0 = static_cast<double>(w[0].Y), y1 = static_cast<double>(w[1].Y);
        const double length = std::hypot(x1 - x0, y1 - y0);
        fronts.push_back({static_cast<double>(w[0].Ticks), y0 + (y1 - y0) * (-x0) / (x1 - x0), (x1 - x0) / length,
                          (y1 - y0) / length});
    }
    const TAt* above = nullptr;
    const TAt* below = nullptr;
    for (const TAt& f : fronts) {
        if (f.Y >= LineY && (!above || f.Y < above->Y))
            above = &f;
        if (f.Y < LineY && (!below || f.Y > below->Y))
            below = &f;
    }
    if (!above || !below)
        return NoCrossing;
    // Perpendicular distance between the two fronts; the left half is the mirror image, so the
    // angle between the halves is twice the tilt of one.
    const double wavelength = (above->Y - below->Y) * std::abs(above->DirX);
    const double halfAngle = std::abs(std::atan2(above->DirY, above->DirX));
    return wavelength / (2 * std::sin(halfAngle));
}

TEST_F(FringeTest, MaximaLieWhereLeftAndRightFrontsMeetOnTheScreenAndCloseInWithTheVoltage)
{
    double previousSpacing = std::numeric_limits<double>::infinity();
    for (int voltage = 2000; voltage <= 8000; voltage += 1000) {
        SCOPED_TRACE(voltage);
        TWatchedRun watched(voltage);
        const TFringeProfile profile = Profile(watched);
        ASSERT_GE(profile.MaximumCount(), 1);
        ASSERT_FALSE(watched.Meetings.empty());
        for (int i = 0; i < profile.MaximumCount(); ++i)
            EXPECT_LE(NearestMeeting(watched.Meetings, profile.Maximum(i)), 1.0) << "maximum at " << profile.Maximum(i);
        // The middle of the screen is a maximum: both halves come from one source, mirrored.
        EXPECT_LE(NearestMeeting(watched.Meetings, 300), 1.0);
        EXPECT_NEAR(profile.Intensity()[300], TFringeProfile::TwoBeamMaximum, 0.01f);

        if (profile.MaximumCount() >= 2) {
            const double spacing = profile.MeanSpacing();
            EXPECT_LT(spacing, previousSpacing);
            previousSpacing = spacing;
            const double expected = ExpectedSpacing(watched.Run.Simulation.WaveFronts);
            EXPECT_NEAR(spacing, expected, 1.0) << "expected " << expected;
            // The spacing the measured wavelength and angle predict.
            const std::optional<TFringeMeasurement> measured = MeasureFringes(profile);
            ASSERT_TRUE(measured.has_value());
            EXPECT_NEAR(measured->PredictedSpacing, spacing, 1.0);
        }
    }
    // By the highest voltage the spacing has become pixels, not the width of the overlap.
    EXPECT_LT(previousSpacing, 25);
}

TEST_F(FringeTest, HalvesThatDoNotOverlapOrAreNotDrawnGiveNoFringes)
{
    struct TCase {
        int Voltage;
        bool Left, Right;
    };
    for (const TCase c : {TCase{0, true, true}, TCase{5000, true, false}, TCase{5000, false, true},
                          TCase{8000, false, true}, TCase{5000, false, false}}) {
        SCOPED_TRACE(::testing::Message() << c.Voltage << " left " << c.Left << " right " << c.Right);
        TWatchedRun watched(c.Voltage);
        const TFringeProfile profile = Profile(watched, c.Left, c.Right);
        EXPECT_EQ(profile.MaximumCount(), 0);
        EXPECT_EQ(profile.Reached(), c.Left || c.Right);
        EXPECT_FALSE(MeasureFringes(profile).has_value()) << "no overlap, nothing measured";
        // Nowhere more than one beam's intensity.
        for (float value : profile.Intensity())
            ASSERT_TRUE(value == 0.0f || value == TFringeProfile::OneBeam) << value;
    }
}

TEST_F(FringeTest, NothingReachesTheScreenEarlyInARun)
{
    TWatchedRun watched(5000);
    watched.Run.StopAfter = 20000;
    const TFringeProfile profile = Profile(watched);
    EXPECT_FALSE(profile.Reached());
    EXPECT_EQ(profile.MaximumCount(), 0);
    for (float value : profile.Intensity())
        ASSERT_EQ(value, 0.0f);
}

TEST(PortableArcTangentTest, AgreesWithTheLibraryAcrossTheRange)
{
    for (const double t : {0.0, 1e-9, 0.01, 0.0985, 0.1, 0.19, 0.5, 0.9999, 1.0, 1.0001, 3.7, 57.3, 1e6, 1e300})
        EXPECT_NEAR(PortableArcTangent(t), std::atan(t), 4e-16 * std::max(1.0, std::atan(t))) << t;
}

}  // namespace
}  // namespace keilfeld::testing
