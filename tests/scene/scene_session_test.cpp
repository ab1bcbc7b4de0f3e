// The scene session without a window: the page's run in slices and the window's run to its
// end are one run, and the session's settings act as the control panel's do.

#include "scene/color_values.hpp"
#include "scene/scene_geometry.hpp"
#include "scene/scene_session.hpp"
#include "scene/session_texts.hpp"
#include "simulation/fpu_errors.hpp"
#include "simulation/table_text.hpp"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace keilfeld::testing {
namespace {

std::uint32_t Pixel(std::uint32_t color) { return Rgb32Of(color); }

std::unique_ptr<TSceneSession> BlackSession()
{
    return std::make_unique<TSceneSession>(Pixel, std::make_unique<TBlackScenePainter>());
}

struct TRecord {
    std::string Events;
    std::string Table;
    std::vector<std::uint32_t> Pixels;
};

TRecord Recorded(TSceneSession& session)
{
    TRecord record{.Events = {}, .Table = {}, .Pixels = {}};
    char line[WavePointLineSize];
    for (int k = 1; k <= WaveFrontCount; ++k)
        for (int p = 0; p < 4; ++p) {
            FormatWavePointLine(k, p, session.Simulation.WaveFronts[k][p], line);
            record.Table += line;
        }
    const TPixelImage& model = session.Picture().Model();
    record.Pixels.assign(model.Data(), model.Data() + model.Width() * model.Height());
    return record;
}

// The trace tool runs to the end in one call, the page in slices between its events: the same
// steps, events, table and picture.
TEST(SceneSessionTest, ARunInSlicesIsTheRunToItsEnd)
{
    constexpr int Steps = 120000;  // past the first recyclings at these settings
    InitFloatingPointEnvironment();
    const auto whole = BlackSession();
    const auto sliced = BlackSession();
    std::string wholeEvents, slicedEvents;
    for (auto [session, events] : {std::pair{whole.get(), &wholeEvents}, std::pair{sliced.get(), &slicedEvents}}) {
        session->SetVoltage(8000);
        session->SetSpeed(40);
        session->LeftSide = false;
        session->OnEventLine = [events](const char* line) { *events += line; };
    }
    whole->StopAfter = Steps;
    whole->StartOrRestart({.Pacing = false});

    sliced->Start({.Pacing = false});
    int done = 0;
    for (int slice = 997; done < Steps; slice = slice * 3 % 1013 + 1)
        done += sliced->StepFor(std::min(slice, Steps - done), 1e9);
    EXPECT_EQ(sliced->Steps(), Steps);

    ASSERT_NE(wholeEvents.find("recycle"), std::string::npos);
    EXPECT_EQ(slicedEvents, wholeEvents);
    const TRecord a = Recorded(*whole), b = Recorded(*sliced);
    EXPECT_EQ(a.Table, b.Table);
    EXPECT_EQ(a.Pixels, b.Pixels);
}

// A held run takes no step; the halves chosen while it holds are drawn at once from the wave
// fronts as they stand, and the fringes follow them.
TEST(SceneSessionTest, AHeldRunStepsNotAndShowsTheHalvesChosen)
{
    InitFloatingPointEnvironment();
    const auto session = BlackSession();
    session->SetVoltage(8000);
    session->SetSpeed(40);
    session->SetFringesShown(true);
    session->Start({.Pacing = false});
    // Past the first wave fronts' arrival at the screen, and refreshed there.
    ASSERT_EQ(session->StepFor(150000, 1e9), 150000);
    session->RefreshFringes();
    ASSERT_TRUE(session->Fringes().Reached());
    const int bothMaxima = session->Fringes().MaximumCount();
    ASSERT_GT(bothMaxima, 1);

    session->SetPaused(true);
    EXPECT_EQ(session->StepFor(100, 1e9), 0);
    const auto lit = [&session] {
        const TPixelImage& model = session->Picture().Model();
        int count = 0;
        for (int y = ScenePaintBox.Top; y < ScenePaintBox.Bottom(); ++y)
            for (int x = ScenePaintBox.Left; x < ScenePaintBox.Right(); ++x)
                count += model.Data()[y * model.Width() + x] != Pixel(clBlack);
        return count;
    };
    // With no half chosen only the points' marks are drawn.
    session->SetSides(false, false);
    const int marks = lit();
    EXPECT_FALSE(session->Fringes().Reached());
    // The waves are hidden, not missing: the caption says what was chosen.
    EXPECT_EQ(FringeCaptionOf(*session, U','), "Keine Wellenfront gew\u00e4hlt");
    session->SetSides(true, false);
    const int left = lit();
    EXPECT_GT(left, marks);
    EXPECT_EQ(session->Fringes().MaximumCount(), 0);
    session->SetSides(true, true);
    EXPECT_GT(lit(), left);
    EXPECT_EQ(session->Fringes().MaximumCount(), bothMaxima);

    // A new voltage while held: the fringes are still the old voltage's, and the caption,
    // shown again at once, says so until the run goes on.
    const std::string caption = FringeCaptionOf(session->Fringes());
    EXPECT_EQ(FringeCaptionOf(*session, U','), caption);
    session->TakeFringesChanged();
    session->SetVoltage(0);
    EXPECT_TRUE(session->TakeFringesChanged());
    EXPECT_EQ(FringeCaptionOf(*session, U','), caption + " (bei 8,0)");
    session->SetVoltage(8000);
    EXPECT_EQ(FringeCaptionOf(*session, U','), caption);
    session->SetVoltage(2500);
    session->SetPaused(false);
    ASSERT_EQ(session->StepFor(1, 1e9), 1);
    session->SetPaused(true);
    EXPECT_EQ(FringeCaptionOf(*session, U','), FringeCaptionOf(session->Fringes()));
    session->SetVoltage(8000);

    // Not held, a change of halves only wipes: the run draws them at its next drawings.
    session->SetPaused(false);
    session->SetSides(true, false);
    EXPECT_EQ(lit(), 0);
}

// A link's step count: the run in slices and the run to its end hold themselves at the end of
// that step, as "Pause" holds them; a run started afterwards takes no hold.
TEST(SceneSessionTest, TheNextRunHoldsItselfAtTheGivenStep)
{
    InitFloatingPointEnvironment();
    const auto sliced = BlackSession();
    int held = 0;
    sliced->OnHeld = [&held] { ++held; };
    sliced->HoldNextRunAt(777);
    sliced->Start({.Pacing = false});
    EXPECT_EQ(sliced->StepFor(1000, 1e9), 777);
    EXPECT_TRUE(sliced->Paused());
    EXPECT_EQ(sliced->StepFor(1000, 1e9), 0);
    EXPECT_EQ(held, 1);
    sliced->SetPaused(false);  // "Weiter" goes on past the hold
    EXPECT_EQ(sliced->StepFor(1000, 1e9), 1000);
    sliced->Start({.Pacing = false});
    EXPECT_EQ(sliced->StepFor(1000, 1e9), 1000);
    EXPECT_EQ(held, 1);

    // The window's run: held, it waits for messages; here they end it.
    const auto whole = BlackSession();
    std::int64_t lastStep = 0;
    whole->OnStepEnded = [&lastStep](std::int64_t step, int) { lastStep = step; };
    whole->OnHeld = [&whole] { EXPECT_TRUE(whole->Paused()); };
    whole->WaitForMessagesHook = [&whole] {
        whole->Simulation.Paused = false;
        whole->Simulation.Stopped = true;
    };
    whole->HoldNextRunAt(300);
    whole->StartOrRestart({.Pacing = false});
    EXPECT_EQ(lastStep, 300);
}

// "Vorlauf" takes a run to its first wave at the screen without its pacing: the same steps,
// events, table and picture as a plain run stopped at that step, which is the first at whose
// end the profile of both halves reaches the screen. Whether the run is in slices (held
// before, so held there again), the window's own run started by "Vorlauf", or a worksheet's
// run ahead to a step count that holds there.
TEST(SceneSessionTest, ARunAheadIsThePlainRunStoppedThere)
{
    struct TSetting {
        int Voltage, Speed;
    };
    InitFloatingPointEnvironment();
    for (const TSetting setting : {TSetting{0, 40}, TSetting{5000, 20}, TSetting{8000, 40}}) {
        SCOPED_TRACE(::testing::Message() << "voltage " << setting.Voltage << ", speed " << setting.Speed);
        std::string events[4];
        const auto newSession = [&setting, &events](int arm) {
            auto session = BlackSession();
            session->SetVoltage(setting.Voltage);
            session->SetSpeed(setting.Speed);
            session->OnEventLine = [&events, arm](const char* line) { events[arm] += line; };
            return session;
        };

        const auto sliced = newSession(0);
        sliced->Start({.Pacing = true});
        ASSERT_EQ(sliced->StepFor(100, 1e9), 100);
        sliced->SetPaused(true);
        sliced->RunAheadToScreen();
        EXPECT_TRUE(sliced->RunningAhead());
        EXPECT_FALSE(sliced->Paused());
        // No time to spare: only wave front 1's path takes more than a few steps in one call.
        EXPECT_GT(sliced->StepFor(1 << 30, 0.0), 10000);
        while (sliced->StepFor(1 << 30, 1e9) > 0) {
        }
        EXPECT_TRUE(sliced->Paused());
        EXPECT_FALSE(sliced->RunningAhead());
        EXPECT_TRUE(sliced->ScreenReached());
        EXPECT_FALSE(sliced->CanRunAheadToScreen());
        const std::int64_t reached = sliced->Steps();

        // Started by "Vorlauf" with no run; every step before the screen unpaced.
        const auto window = newSession(1);
        std::int64_t windowReached = 0, pacedBefore = 0;
        window->OnStepEnded = [&window, &pacedBefore](std::int64_t, int) {
            pacedBefore += !window->ScreenReached() && !window->Unpaced();
        };
        window->OnScreenReached = [&window, &windowReached] {
            windowReached = window->RunStep();
            window->Simulation.Stopped = true;
        };
        EXPECT_TRUE(window->CanRunAheadToScreen());
        window->RunAheadToScreen();
        window->StartOrRestart();
        EXPECT_EQ(windowReached, reached);
        EXPECT_EQ(pacedBefore, 0);

        // A worksheet's step count: the window's run holds there, and is ended from its hold.
        const auto worksheet = newSession(2);
        worksheet->HoldNextRunAt(reached);
        std::int64_t heldAt = 0;
        worksheet->WaitForMessagesHook = [&worksheet, &heldAt] {
            heldAt = worksheet->RunStep();
            worksheet->Simulation.Paused = false;
            worksheet->Simulation.Stopped = true;
        };
        worksheet->StartOrRestart();
        EXPECT_EQ(heldAt, reached);

        // The plain run: no wave at the screen one step before, one at the end of that step.
        const auto plain = newSession(3);
        plain->Start({.Pacing = false});
        ASSERT_EQ(plain->StepFor(static_cast<int>(reached - 1), 1e9), reached - 1);
        TFringeProfile profile;
        profile.Compute(plain->Simulation.WaveFronts, plain->ActiveWaveFronts(), true, true,
                        EmissionInterval(setting.Speed));
        EXPECT_FALSE(profile.Reached());
        ASSERT_EQ(plain->StepFor(1, 1e9), 1);
        profile.Compute(plain->Simulation.WaveFronts, plain->ActiveWaveFronts(), true, true,
                        EmissionInterval(setting.Speed));
        EXPECT_TRUE(profile.Reached());

        const TRecord expected = Recorded(*plain);
        for (TSceneSession* ahead : {sliced.get(), window.get(), worksheet.get()}) {
            const TRecord got = Recorded(*ahead);
            EXPECT_EQ(got.Table, expected.Table);
            EXPECT_TRUE(got.Pixels == expected.Pixels);
        }
        for (int arm = 0; arm < 3; ++arm)
            EXPECT_EQ(events[arm], events[3]) << "arm " << arm;
    }
}

// With "Intensität am Schirm" shown a run ahead still takes wave front 1's path (the fringes
// are nothing until a wave nears the screen), and the fringes at the screen and after are the
// plain run's.
TEST(SceneSessionTest, ARunAheadWithTheFringesShownGivesThePlainRunsFringes)
{
    InitFloatingPointEnvironment();
    const auto ahead = BlackSession(), plain = BlackSession();
    for (TSceneSession* session : {ahead.get(), plain.get()}) {
        session->SetVoltage(8000);
        session->SetSpeed(40);
        session->SetFringesShown(true);
        session->Start({.Pacing = false});
        ASSERT_EQ(session->StepFor(100, 1e9), 100);
    }
    ahead->SetPaused(true);
    ahead->RunAheadToScreen();
    EXPECT_GT(ahead->StepFor(1 << 30, 0.0), 10000);
    while (ahead->StepFor(1 << 30, 1e9) > 0) {
    }
    ASSERT_TRUE(ahead->ScreenReached());
    ASSERT_EQ(plain->StepFor(static_cast<int>(ahead->Steps() - 100), 1e9), ahead->Steps() - 100);
    const auto same = [&ahead, &plain] {
        EXPECT_EQ(ahead->Fringes().Intensity(), plain->Fringes().Intensity());
        EXPECT_EQ(ahead->Fringes().MaximumCount(), plain->Fringes().MaximumCount());
        EXPECT_EQ(Recorded(*ahead).Table, Recorded(*plain).Table);
        EXPECT_TRUE(Recorded(*ahead).Pixels == Recorded(*plain).Pixels);
    };
    same();
    // On, as the fringes form: the refresh cadence is the plain run's.
    ahead->SetPaused(false);
    ASSERT_EQ(ahead->StepFor(20000, 1e9), 20000);
    ASSERT_EQ(plain->StepFor(20000, 1e9), 20000);
    EXPECT_GT(plain->Fringes().MaximumCount(), 1);
    same();
}

// Electrons land by the front end's clock at the rate set, none while held or before a wave is
// at the screen (nor owed afterwards); a half switched off keeps the hits; a start clears them.
TEST(SceneSessionTest, ElectronsLandByTheClockWhileTheRunGoesAndAStartClearsThem)
{
    InitFloatingPointEnvironment();
    const auto session = BlackSession();
    session->SetVoltage(8000);
    session->SetSpeed(40);
    session->SetElectronsShown(true);
    session->SetElectronSeed(9);
    session->Start({.Pacing = false});
    ASSERT_EQ(session->StepFor(1000, 1e9), 1000);
    EXPECT_EQ(session->LandDueElectrons(0), 0);
    EXPECT_EQ(session->LandDueElectrons(5'000'000), 0) << "no wave at the screen yet";
    EXPECT_TRUE(ScreenFaceMeasurementLines(*session).empty());
    std::int64_t steps = 1000;
    while (steps < 150000)
        steps += session->StepFor(static_cast<int>(150000 - steps), 1e9);
    // 1,000 a second by default: a tenth of a second brings 100, none owed from before.
    EXPECT_EQ(session->LandDueElectrons(5'100'000), 100);
    EXPECT_EQ(session->Electrons().Count(), 100u);

    session->SetPaused(true);
    EXPECT_EQ(session->LandDueElectrons(6'000'000), 0);
    session->SetPaused(false);
    EXPECT_EQ(session->LandDueElectrons(7'000'000), 0) << "the pause is not owed";
    session->ElectronFlow().SetPosition(TElectronFlow::MaxPosition);
    EXPECT_EQ(session->LandDueElectrons(7'010'000), 100) << "10,000 a second";
    EXPECT_EQ(session->LandDueElectrons(9'000'000), 2500) << "at most a quarter of a second at once";

    session->SetFringesShown(true);
    const std::vector<std::string> lines = ScreenFaceMeasurementLines(*session);
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0].rfind("Wellenlänge ", 0), 0u) << lines[0];
    EXPECT_EQ(lines[1].rfind("Abstand berechnet ", 0), 0u) << lines[1];

    session->SetSides(true, false);
    EXPECT_EQ(session->Electrons().Count(), 2700u);
    EXPECT_FALSE(session->Landing().Empty());
    session->Start({.Pacing = false});
    EXPECT_EQ(session->Electrons().Count(), 0u);
    EXPECT_EQ(session->ElectronSeed(), 9u);
}

// A run whose settings changed since it began goes ahead step by step, to the same step as
// the plain run: wave front 1's path is no other wave front's then.
TEST(SceneSessionTest, ARunAheadAfterAChangedSpeedStepsOneByOne)
{
    InitFloatingPointEnvironment();
    const auto ahead = BlackSession(), plain = BlackSession();
    for (TSceneSession* session : {ahead.get(), plain.get()}) {
        session->SetSpeed(40);
        session->Start({.Pacing = false});
        ASSERT_EQ(session->StepFor(3000, 1e9), 3000);
        session->SetPaused(true);
        session->SetSpeed(39);
        session->SetPaused(false);
        ASSERT_EQ(session->StepFor(1, 1e9), 1);
        session->SetPaused(true);
        session->SetSpeed(40);
    }
    ahead->RunAheadToScreen();
    EXPECT_LE(ahead->StepFor(1 << 30, 0.0), 8);
    while (ahead->StepFor(1 << 30, 1e9) > 0) {
    }
    ASSERT_TRUE(ahead->ScreenReached());
    plain->SetPaused(false);
    ASSERT_EQ(plain->StepFor(static_cast<int>(ahead->Steps() - plain->Steps()), 1e9), ahead->Steps() - 3001);
    EXPECT_TRUE(plain->ScreenReached());
    const TRecord a = Recorded(*ahead), b = Recorded(*plain);
    EXPECT_EQ(a.Table, b.Table);
    EXPECT_TRUE(a.Pixels == b.Pixels);
}

}  // namespace
}  // namespace keilfeld::testing
