// The measuring tape: its length, what a pointer grabs, the scene's edges it stays within, and
// its drawing (caps, ticks and the reading's place) for tapes in every direction.

#include "scene/ruler.hpp"
#include "scene/ruler_marks.hpp"

#include <gtest/gtest.h>

#include <cmath>

namespace keilfeld::testing {
namespace {

TRuler Tape(TScenePoint a, TScenePoint b)
{
    TRuler ruler;
    ruler.SetEnd(TRulerPart::EndA, a);
    ruler.SetEnd(TRulerPart::EndB, b);
    return ruler;
}

TEST(RulerTest, OffByDefaultAndMeasuresInPixelsAndWavelengths)
{
    EXPECT_FALSE(TRuler{}.Shown());
    const TRuler ruler = Tape({100, 100}, {130, 140});
    EXPECT_DOUBLE_EQ(ruler.LengthPixels(), 50);
    EXPECT_DOUBLE_EQ(*ruler.LengthWavelengths(8), 6.25);
    EXPECT_FALSE(ruler.LengthWavelengths(std::nullopt));
    EXPECT_FALSE(ruler.LengthWavelengths(0.0));
}

TEST(RulerTest, APointerGrabsTheNearerEndThenTheBodyWithinTheTouchRadius)
{
    struct Case {
        TScenePoint a, b, pointer;
        TRulerPart part;
    };
    const Case table[] = {
        {{100, 100}, {300, 100}, {110, 110}, TRulerPart::EndA},
        {{100, 100}, {300, 100}, {300, 78}, TRulerPart::EndB},   // exactly at the radius
        {{100, 100}, {300, 100}, {100, 123}, TRulerPart::None},  // just outside, beside the end
        {{100, 100}, {300, 100}, {200, 121}, TRulerPart::Body},
        {{100, 100}, {300, 100}, {200, 123}, TRulerPart::None},
        {{100, 100}, {300, 100}, {330, 100}, TRulerPart::None},  // beyond the end, not the line's
        {{100, 100}, {110, 100}, {107, 100}, TRulerPart::EndB},  // short tape: the nearer end
        {{100, 100}, {100, 100}, {100, 110}, TRulerPart::EndA},  // both ends on one point
    };
    for (const Case& c : table) {
        SCOPED_TRACE(::testing::Message() << c.pointer.X << "," << c.pointer.Y);
        EXPECT_EQ(Tape(c.a, c.b).PartAt(c.pointer), c.part);
    }
}

TEST(RulerTest, KeysAndDraggingStayWithinTheScene)
{
    TRuler ruler = Tape({-5, 800}, {599.5, 3});
    EXPECT_EQ(ruler.A(), (TScenePoint{0, 709}));
    EXPECT_EQ(ruler.B(), (TScenePoint{599, 3}));

    ruler = Tape({580, 300}, {595, 310});
    ruler.Step(TRulerPart::Body, 1, 0, true);  // Shift: 10 px, stopped after 4 at the edge
    EXPECT_EQ(ruler.A(), (TScenePoint{584, 300}));
    EXPECT_EQ(ruler.B(), (TScenePoint{599, 310}));
    ruler.Step(TRulerPart::None, 0, -1, false);  // no part grabbed: the whole tape
    EXPECT_EQ(ruler.A(), (TScenePoint{584, 299}));
    EXPECT_EQ(ruler.B(), (TScenePoint{599, 309}));
    ruler.Step(TRulerPart::EndA, -1, 1, true);
    EXPECT_EQ(ruler.A(), (TScenePoint{574, 309}));
    EXPECT_EQ(ruler.B(), (TScenePoint{599, 309}));

    ruler.MoveBy(TRulerPart::Body, -1000, 1000);  // dragged far: stops at the corner, length kept
    EXPECT_EQ(ruler.A(), (TScenePoint{0, 709}));
    EXPECT_EQ(ruler.B(), (TScenePoint{25, 709}));
    ruler.MoveBy(TRulerPart::EndB, 0, -2000);
    EXPECT_EQ(ruler.B(), (TScenePoint{25, 0}));
    EXPECT_EQ(ruler.A(), (TScenePoint{0, 709}));
}

TEST(RulerMarksTest, TicksEveryTenPixelsAndTheReadingAboveOrLeftOfTheTape)
{
    struct Case {
        TScenePoint a, b;
        std::size_t ticks;
        TScenePoint label;
    };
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
        ASSERT_EQ(marks.Caps.size(), 2u);
        EXPECT_NEAR(std::hypot(marks.Caps[0].To.X - marks.Caps[0].From.X, marks.Caps[0].To.Y - marks.Caps[0].From.Y),
                    2 * RulerCapHalfLength, 1e-9);
    }
}

TEST(RulerMarksTest, EveryFifthTickIsLongAndTheReadingGivesWavelengthsWhereThereIsOne)
{
    const TRulerMarks marks = RulerMarksOf(Tape({100, 620}, {300, 620}), 8.0);
    EXPECT_EQ(marks.Tape, (TRulerLine{{100, 620}, {300, 620}}));
    EXPECT_EQ(marks.Ticks[0], (TRulerLine{{110, 620}, {110, 620 - RulerTickLength}}));
    EXPECT_EQ(marks.Ticks[4], (TRulerLine{{150, 620}, {150, 620 - RulerLongTickLength}}));
    EXPECT_EQ(marks.Label, "200,0 px = 25,0 λ");

    const TRulerMarks point = RulerMarksOf(Tape({50, 50}, {50, 50}), std::nullopt);
    EXPECT_TRUE(point.Caps.empty());
    EXPECT_TRUE(point.Ticks.empty());
    EXPECT_EQ(point.Label, "0,0 px");
}

}  // namespace
}  // namespace keilfeld::testing
