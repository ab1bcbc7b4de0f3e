// Electrons drawn from the simulated intensity, checked as a physicist would: the hits per
// column group against the profile's weights by a chi-square test, the fringes' places, the
// washing out with one half off; and the generator against its authors' published outputs.

#include "scene/headless_scene_run.hpp"
#include "simulation/electron_landing.hpp"
#include "simulation/electron_random.hpp"
#include "simulation/fpu_errors.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace keilfeld {
namespace {

TEST(ElectronRandom, GivesThePublishedSequenceOfItsAuthors)
{
    // Seed 42 on stream 54: the generator's reference demonstration prints these.
    TElectronRandom random(42, 54);
    for (std::uint32_t expected : {0xa15c02b7u, 0x7b47f409u, 0xba1d3330u, 0x83d2f293u, 0xbfa4784bu, 0xcbed606eu})
        EXPECT_EQ(random.Next(), expected);
}

TEST(ElectronRandom, BelowStaysInRangeAndReachesBothEnds)
{
    TElectronRandom random(7);
    for (std::uint32_t bound : {1u, 2u, 3u, 600u, 0x80000001u}) {
        bool low = false, high = false;
        for (int i = 0; i < 20000; ++i) {
            const std::uint32_t r = random.Below(bound);
            ASSERT_LT(r, bound);
            low = low || r < bound / 1000 + 1;
            high = high || r >= bound - bound / 1000 - 1;
        }
        EXPECT_TRUE(low && high) << bound;
    }
}

TEST(ElectronLanding, TwoBeamTableIsTheSameWithAnyCorrectCosine)
{
    // Each entry lies far from a rounding boundary compared with a cosine's error (a few units
    // in the last place of 65536, about 1e-11), so any correct library rounds it alike.
    for (int i = 0; i < TElectronLanding::PhaseSteps; ++i)
        ASSERT_GT(TElectronLanding::TableMargin(i), 1e-7) << i;
    EXPECT_EQ(TElectronLanding::TableWeight(0), 2 * TElectronLanding::Unit);
    EXPECT_EQ(TElectronLanding::TableWeight(TElectronLanding::PhaseSteps / 2), 0u);
    EXPECT_EQ(TElectronLanding::TwoBeamWeight(3.0), 2 * TElectronLanding::Unit);
    EXPECT_EQ(TElectronLanding::TwoBeamWeight(-0.5), 0u);
    EXPECT_EQ(TElectronLanding::TwoBeamWeight(0.25), TElectronLanding::Unit);
}

// A run at the voltage bar's position to formed fringes (speed 40, 150,000 steps).
class ElectronStatistics : public ::testing::Test {
protected:
    static void Run(THeadlessSceneRun& scene, int voltage)
    {
        TSceneSession& session = scene.Session;
        session.SetVoltage(voltage);
        session.SetSpeed(40);
        session.StopAfter = 150000;
        InitFloatingPointEnvironment();
        session.StartOrRestart(TRunOptions{.Pacing = false});
    }

    // Chi-square of the hits against the weights, over groups of columns that hold at least
    // ten expected hits each (neighbouring columns are joined until they do), and its degrees
    // of freedom.
    struct TChiSquare {
        double Value = 0;
        int Freedom = 0;
    };
    static TChiSquare ChiSquare(const TElectronScreen& screen, const TElectronLanding& landing)
    {
        TChiSquare result;
        const double n = static_cast<double>(screen.Count());
        double expected = 0, observed = 0;
        int groups = 0;
        for (int c = 0; c < TElectronLanding::Columns; ++c) {
            expected += n * landing.Weight(c) / landing.TotalWeight();
            observed += screen.ColumnHits(c);
            if (expected >= 10 || (c + 1 == TElectronLanding::Columns && expected > 0)) {
                result.Value += (observed - expected) * (observed - expected) / expected;
                ++groups;
                expected = observed = 0;
            }
            if (landing.Weight(c) == 0)
                EXPECT_EQ(screen.ColumnHits(c), 0u) << "column " << c << " has no intensity";
        }
        result.Freedom = groups - 1;
        return result;
    }

    // The chi-square distribution's 99.9 % point (Wilson and Hilferty's approximation, good to
    // a fraction of a percent at these degrees of freedom).
    static double Quantile999(int freedom)
    {
        const double k = freedom, z = 3.0902;
        const double a = 2.0 / (9.0 * k);
        return k * std::pow(1.0 - a + z * std::sqrt(a), 3.0);
    }

    static void ExpectFits(const TSceneSession& session, const char* what)
    {
        const TChiSquare chi = ChiSquare(session.Electrons(), session.Landing());
        ASSERT_GT(chi.Freedom, 20) << what;
        EXPECT_LT(chi.Value, Quantile999(chi.Freedom)) << what << ", seed " << session.ElectronSeed();
        std::printf("%s seed %llu: chi-square %.1f with %d degrees of freedom (0.1 %% point %.1f)\n", what,
                    static_cast<unsigned long long>(session.ElectronSeed()), chi.Value, chi.Freedom,
                    Quantile999(chi.Freedom));
    }
};

TEST_F(ElectronStatistics, HitsFollowTheTwoBeamsAndOneBeamsIntensityAt8V)
{
    for (std::uint64_t seed = 1; seed <= 5; ++seed) {
        THeadlessSceneRun scene(THeadlessSceneRun::TBackground::BarePaintBox);
        TSceneSession& session = scene.Session;
        session.SetElectronSeed(seed);
        Run(scene, 8000);
        session.LandElectronsNow(70000);
        ASSERT_EQ(session.Electrons().Count(), 70000u);
        // The weights are the profile's intensity, to the table's step of the phase.
        for (int c = 0; c < TFringeProfile::Columns; ++c)
            ASSERT_NEAR(session.Landing().Weight(c) / double(TElectronLanding::Unit),
                        session.Fringes().Intensity()[static_cast<std::size_t>(c)], 2e-3)
                << c;
        ExpectFits(session, "8,0 V, both halves");

        // The fringes' places: the hits' centroid over each maximum's period, where both beams
        // reach all of it, lies within a pixel of the maximum.
        const TFringeProfile& profile = session.Fringes();
        ASSERT_EQ(profile.MaximumCount(), 11);
        const double spacing = profile.MeanSpacing();
        int checked = 0;
        for (int i = 0; i < profile.MaximumCount(); ++i) {
            const double m = profile.Maximum(i);
            const int from = static_cast<int>(std::ceil(m - spacing / 2)),
                      to = static_cast<int>(std::floor(m + spacing / 2));
            bool inside = from >= 0 && to < TFringeProfile::Columns;
            for (int c = std::max(from, 0); inside && c <= to; ++c)
                inside = profile.BothBeams(c);
            if (!inside)
                continue;
            double hits = 0, moment = 0;
            for (int c = from; c <= to; ++c) {
                hits += session.Electrons().ColumnHits(c);
                moment += (c + 0.5) * session.Electrons().ColumnHits(c);
            }
            EXPECT_NEAR(moment / hits, m + 0.5, 1.0) << "maximum " << i;
            ++checked;
        }
        EXPECT_GE(checked, 7);

        // Which path: one half off keeps the hits so far; new ones follow one beam.
        session.SetSides(true, false);
        ASSERT_EQ(session.Electrons().Count(), 70000u);
        session.ClearElectrons();
        session.LandElectronsNow(70000);
        for (int c = 0; c < TFringeProfile::Columns; ++c)
            ASSERT_FALSE(session.Fringes().BothBeams(c));
        ExpectFits(session, "8,0 V, left half only");
    }
}

TEST_F(ElectronStatistics, AtZeroVoltsTheBeamsDoNotOverlap)
{
    THeadlessSceneRun scene(THeadlessSceneRun::TBackground::BarePaintBox);
    TSceneSession& session = scene.Session;
    session.SetElectronSeed(3);
    Run(scene, 0);
    session.LandElectronsNow(70000);
    ExpectFits(session, "0,0 V");
    // No two-beam structure: every column reached has one beam's weight.
    for (int c = 0; c < TElectronLanding::Columns; ++c) {
        const std::uint32_t weight = session.Landing().Weight(c);
        EXPECT_TRUE(weight == 0 || weight == TElectronLanding::Unit / 2) << c;
    }
}

}  // namespace
}  // namespace keilfeld
