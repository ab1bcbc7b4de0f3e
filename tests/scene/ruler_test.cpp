// The measuring tape: its length, what a pointer grabs, and the scene's edges it stays within.

#include "scene/ruler.hpp"

#include <gtest/gtest.h>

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

}  // namespace
}  // namespace keilfeld::testing
