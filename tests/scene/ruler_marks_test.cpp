// The ruler's drawing: caps, ticks and the reading's place, for tapes in every direction.

#include "scene/ruler_marks.hpp"

#include <gtest/gtest.h>

#include <cmath>

namespace keilfeld::testing {
namespace {

// The ends keep their order, so a table row can give the same tape drawn the other way. SetEnd
// pulls a point outside the scene back to its edge, so expected positions hold only for points
// inside it.
TRuler Tape(TScenePoint a, TScenePoint b)
{
    TRuler ruler;
    ruler.SetEnd(TRulerPart::EndA, a);
    ruler.SetEnd(TRulerPart::EndB, b);
    return ruler;
}

TEST(RulerMarksTest, TicksEveryTenPixelsAndTheReadingAboveOrLeftOfTheTape)
{
    struct Case {
        TScenePoint a, b;
        std::size_t ticks;
        TScenePoint label;
    };
    // Ticks stand strictly between the ends: 200 px has them at 10 to 190, which makes 19, and 55
    // px at 10 to 50, which makes 5. The label lies 14 px square to the tape from its middle; for
    // the slanted tape that is (15, 20) plus 14 times (0.8, -0.6), or (26.2, 11.6).
    const Case table[] = {
        {{100, 620}, {300, 620}, 19, {200, 606}},  // along the screen: above
        {{300, 620}, {100, 620}, 19, {200, 606}},  // drawn the other way: still above
        {{100, 100}, {100, 155}, 5, {86, 127.5}},  // upright: to the left
        {{100, 155}, {100, 100}, 5, {86, 127.5}},
        {{0, 0}, {30, 40}, 4, {15 + 14 * 0.8, 20 - 14 * 0.6}},  // 50 px: the fifth tick would be the end
    };
    for (const Case& c : table) {
        SCOPED_TRACE(::testing::Message() << c.a.X << "," << c.a.Y << " to " << c.b.X << "," << c.b.Y);
        const TRulerMarks marks = RulerMarksOf(Tape(c.a, c.b), std::nullopt);
        EXPECT_EQ(marks.Ticks.size(), c.ticks);
        EXPECT_NEAR(marks.LabelAnchor.X, c.label.X, 1e-9);
        EXPECT_NEAR(marks.LabelAnchor.Y, c.label.Y, 1e-9);
        // Stops here on a wrong count, since the next check indexes the caps.
        ASSERT_EQ(marks.Caps.size(), 2u);
        EXPECT_NEAR(std::hypot(marks.Caps[0].To.X - marks.Caps[0].From.X, marks.Caps[0].To.Y - marks.Caps[0].From.Y),
                    2 * RulerCapHalfLength, 1e-9);
    }
}

TEST(RulerMarksTest, EveryFifthTickIsLongAndTheReadingGivesWavelengthsWhereThereIsOne)
{
    const TRulerMarks marks = RulerMarksOf(Tape({100, 620}, {300, 620}), 8.0);
    EXPECT_EQ(marks.Tape, (TRulerLine{{100, 620}, {300, 620}}));
    // Index 0 is 10 px from end A, so index 4 is the fifth tick, at 50 px.
    EXPECT_EQ(marks.Ticks[0], (TRulerLine{{110, 620}, {110, 620 - RulerTickLength}}));
    EXPECT_EQ(marks.Ticks[4], (TRulerLine{{150, 620}, {150, 620 - RulerLongTickLength}}));
    EXPECT_EQ(marks.Label, "200,0 px = 25,0 λ");

    // A tape of no length has no direction to set caps or ticks against, yet still gives a
    // reading.
    const TRulerMarks point = RulerMarksOf(Tape({50, 50}, {50, 50}), std::nullopt);
    EXPECT_TRUE(point.Caps.empty());
    EXPECT_TRUE(point.Ticks.empty());
    EXPECT_EQ(point.Label, "0,0 px");
}

}  // namespace
}  // namespace keilfeld::testing
