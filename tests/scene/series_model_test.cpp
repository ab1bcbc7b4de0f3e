// The measurement series' panel model: readings taken from a session whether or not it keeps
// its profile current, and the selection through removals; the ruler's wavelength.

#include "tests/scene/scene_fixture.hpp"

#include "scene/series_model.hpp"
#include "scene/session_texts.hpp"

namespace keilfeld::testing {
namespace {

using SeriesModelTest = SceneTest;

// A reading with the intensity off computes the profile then, and gives the row the trace
// tool's --series gives: the fringes switched on after the run.
TEST_F(SeriesModelTest, AReadingWithTheIntensityOffIsTheRowOfTheFringesShown)
{
    const auto ranTo = [](THeadlessSceneRun& scene) {
        scene.Session.SetVoltage(8000);
        scene.Session.SetSpeed(20);
        scene.Session.LeftSide = scene.Session.RightSide = true;
        scene.Session.StopAfter = 200000;  // the trace tool's default, to formed fringes
        scene.Session.StartOrRestart(TRunOptions{.Pacing = false});
    };
    THeadlessSceneRun off(THeadlessSceneRun::TBackground::BarePaintBox),
        shown(THeadlessSceneRun::TBackground::BarePaintBox);
    ranTo(off);
    ranTo(shown);
    shown.Session.SetFringesShown(true);

    TSeriesModel model;
    model.TakeReading(off.Session);
    ASSERT_EQ(model.RowCount(), 1u);
    const TMeasurementRow& row = model.Series().Rows()[0];
    const TMeasurementRow expected = MeasurementRowOf(shown.Session);
    EXPECT_EQ(row.VoltagePosition, 8000);
    EXPECT_EQ(row.MaximumCount, expected.MaximumCount);
    EXPECT_EQ(row.MeanSpacing, expected.MeanSpacing);
    ASSERT_TRUE(row.Waves && expected.Waves);
    EXPECT_EQ(row.Waves->Wavelength, expected.Waves->Wavelength);
    EXPECT_EQ(row.Waves->AngleDegrees, expected.Waves->AngleDegrees);
    EXPECT_GT(row.MaximumCount, 2);
    EXPECT_FALSE(off.Session.FringesShown());
    // The ruler reads in wavelengths only where the fringes are kept current.
    EXPECT_FALSE(RulerWavelengthOf(off.Session));
    EXPECT_EQ(RulerWavelengthOf(shown.Session), expected.Waves->Wavelength);
    EXPECT_EQ(model.Selected(), 0u);
}

// Before any run a reading is a row without overlap, not a failure.
TEST_F(SeriesModelTest, ReadingsSelectTheNewRowAndRemovalSelectsItsNeighbour)
{
    THeadlessSceneRun scene(THeadlessSceneRun::TBackground::BarePaintBox);
    TSeriesModel model;
    EXPECT_FALSE(model.RemoveSelected());
    for (int voltage : {4000, 5000, 6000}) {
        scene.Session.SetVoltage(voltage);
        model.TakeReading(scene.Session);
    }
    EXPECT_FALSE(model.Series().Rows()[0].Waves);
    EXPECT_EQ(model.Series().Rows()[0].VoltagePosition, 4000);
    EXPECT_EQ(model.Selected(), 2u);

    const std::uint64_t before = model.Revision();
    model.Select(1);
    ASSERT_TRUE(model.RemoveSelected());  // the row after takes its place
    EXPECT_EQ(model.Selected(), 1u);
    EXPECT_EQ(model.Series().Rows()[1].VoltagePosition, 6000);
    ASSERT_TRUE(model.RemoveSelected());  // the last: the one before
    EXPECT_EQ(model.Selected(), 0u);
    EXPECT_GT(model.Revision(), before);

    model.Select(5);  // no such row
    EXPECT_FALSE(model.Selected());
    model.Select(0);
    ASSERT_TRUE(model.RemoveSelected());
    EXPECT_FALSE(model.Selected());
    EXPECT_EQ(model.RowCount(), 0u);

    model.TakeReading(scene.Session);
    model.Clear();
    EXPECT_EQ(model.RowCount(), 0u);
    EXPECT_FALSE(model.Selected());
}

TEST_F(SeriesModelTest, ChangingTheViewCountsAsAChangeOnlyWhenItDiffers)
{
    TSeriesModel model;
    const std::uint64_t start = model.Revision();
    model.SetView(TSeriesPlotView::SpacingOverVoltage);
    EXPECT_EQ(model.Revision(), start);
    model.SetView(TSeriesPlotView::MeasuredOverPredicted);
    EXPECT_EQ(model.Revision(), start + 1);
}

}  // namespace
}  // namespace keilfeld::testing
