// Erasing and redrawing one wave front, pixel by pixel.

#include "tests/scene/scene_fixture.hpp"

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

namespace keilfeld::testing {
namespace {

using DrawTest = SceneTest;

std::array<std::int32_t, 4> StoredColumns(const TWaveFront& front)
{
    std::array<std::int32_t, 4> c{};
    for (int p = 0; p < 4; ++p)
        c[static_cast<std::size_t>(p)] = front[p].ScreenX;
    return c;
}

std::array<std::int32_t, 4> StoredRows(const TWaveFront& front)
{
    std::array<std::int32_t, 4> r{};
    for (int p = 0; p < 4; ++p)
        r[static_cast<std::size_t>(p)] = front[p].ScreenY;
    return r;
}

TPixelSet Row(int row, int from, int to)
{
    TPixelSet pixels;
    for (int x = from; x <= to; ++x)
        pixels.emplace(x, row);
    return pixels;
}

TPixelSet SilverInRow(const TPaintBoxHost& host, int row)
{
    TPixelSet pixels;
    for (const TPixel& p : host.Silver())
        if (p.second == row)
            pixels.insert(p);
    return pixels;
}

TEST_F(DrawTest, PositionsRoundHalvesToEven)
{
    struct TCase {
        Extended X, Y;
        int Column, Row;
    };
    const TCase cases[] = {
        {2.5L, 0.5L, 302, 300},  {3.5L, 1.5L, 304, 298},     {-2.5L, -0.5L, 298, 300},
        {-3.5L, 2.5L, 296, 298}, {0.5L, -1.5L, 300, 302},    {2.4999999999L, 0.5000000001L, 302, 299},
        {-0.5L, 299.5L, 300, 0}, {-299.5L, -402.5L, 0, 702},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.X << ", " << c.Y);
        Simulation.WaveFronts[1] = TWaveFront{};
        Place(Simulation.WaveFronts[1], {{{c.X, c.Y}, {c.X, c.Y}, {c.X, c.Y}, {c.X, c.Y}}});
        TPaintBoxHost host;
        DrawWaveFront(Simulation.WaveFronts[1], host);
        EXPECT_EQ(StoredColumns(Simulation.WaveFronts[1]), (std::array{c.Column, c.Column, c.Column, c.Column}));
        EXPECT_EQ(StoredRows(Simulation.WaveFronts[1]), (std::array{c.Row, c.Row, c.Row, c.Row}));
        TPixelSet marks{{c.Column, c.Row}};
        if (c.Row + 3 < 703)
            marks.emplace(c.Column, c.Row + 3);
        EXPECT_EQ(host.Silver(), marks);
    }
}

// The outer point's pixel ends its segment and its erasing line, so neither lights it; its
// mark stays. The inner end is lit by the segment and blackened by the erasing line.
TEST_F(DrawTest, EndPixelsAndTheLinesThatEraseThem)
{
    struct TCase {
        const char* Side;
        bool Left, Right;
        TPixelSet AfterDrawing, AfterErasing;
    };
    // Each side's segment, and both outer marks.
    TPixelSet rightDrawn = Row(100, 301, 310), leftDrawn = Row(100, 290, 300);
    rightDrawn.emplace(290, 100);
    leftDrawn.emplace(310, 100);
    const TPixelSet outerMarks{{290, 100}, {310, 100}};
    const TCase cases[] = {
        {"right: from (310, 100) to (300, 100)", false, true, rightDrawn, outerMarks},
        {"left: from (300, 100) to (290, 100)", true, false, leftDrawn, outerMarks},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Side);
        Simulation.WaveFronts[1] = TWaveFront{};
        TPaintBoxHost host;
        host.Left = c.Left;
        host.Right = c.Right;
        Place(Simulation.WaveFronts[1], Level(200, 0, 10));
        DrawWaveFront(Simulation.WaveFronts[1], host);
        EXPECT_EQ(SilverInRow(host, 100), c.AfterDrawing);
        Place(Simulation.WaveFronts[1], Level(199, 0, 10));
        DrawWaveFront(Simulation.WaveFronts[1], host);
        EXPECT_EQ(SilverInRow(host, 100), c.AfterErasing);
        EXPECT_EQ(host.At(300, 100), clBlack);
    }
}

TEST_F(DrawTest, FirstDrawingAfterLaunchSetsTwoMarksAndErasesNothing)
{
    LaunchWaveFront(Simulation, 7);
    TPaintBoxHost host;
    host.Canvas.SetPixel(0, 0, clSilver);  // the erasing lines run from (0, 0) to (0, 0)
    DrawWaveFront(Simulation.WaveFronts[7], host);
    EXPECT_EQ(host.Silver(), (TPixelSet{{0, 0}, {300, 0}, {300, 3}}));
    EXPECT_EQ(StoredColumns(Simulation.WaveFronts[7]), (std::array{300, 300, 300, 300}));
    EXPECT_EQ(StoredRows(Simulation.WaveFronts[7]), (std::array{0, 0, 0, 0}));
}

// The middle segment, drawn at a first call at row 150, then a second call with point 1 at
// the height under test. Only point 1's current Y counts, against 112 and 110 strictly.
TEST_F(DrawTest, MiddleSegmentLimitsAreStrictOnPointOnesY)
{
    struct TCase {
        const char* What;
        Extended InnerY, OuterY;
        bool Erased, Drawn;
    };
    // 112 and 110 with one more in the significand's last bit, whatever type computes them.
    const Extended justAbove112 = ExtendedFromBits(0x4005, 0xE000000000000001);
    const Extended justAbove110 = ExtendedFromBits(0x4005, 0xDC00000000000001);
    const TCase cases[] = {
        {"well above", 130, 130, true, true},
        {"just above 112", justAbove112, justAbove112, true, true},
        {"exactly 112", 112, 112, true, false},
        {"between", 111, 111, true, false},
        {"just above 110", justAbove110, justAbove110, true, false},
        {"exactly 110", 110, 110, false, false},
        {"below", 100, 100, false, false},
        {"inner points low, point 1 above 112", 100, 113, true, true},
        {"inner points high, point 1 at 112", 120, 112, true, false},
        {"inner points high, point 1 at 110", 120, 110, false, false},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.What);
        Simulation.WaveFronts[1] = TWaveFront{};
        TPaintBoxHost host;
        Place(Simulation.WaveFronts[1], Level(150));
        DrawWaveFront(Simulation.WaveFronts[1], host);
        ASSERT_EQ(host.At(300, 150), clSilver);  // only the middle segment lights column 300
        Place(Simulation.WaveFronts[1], {{{5, c.InnerY}, {20, c.OuterY}, {-5, c.InnerY}, {-20, c.OuterY}}});
        DrawWaveFront(Simulation.WaveFronts[1], host);
        EXPECT_EQ(host.At(300, 150), c.Erased ? clBlack : clSilver);
        const int row = 300 - static_cast<int>(std::lround(static_cast<long double>(c.InnerY)));
        EXPECT_EQ(host.At(300, row), c.Drawn ? clSilver : clBlack);
    }
}

// Two drawings: A at row 100 with the first boxes, then B at row 150 with the second. The
// paint box starts red, so that an erasing line over nothing drawn shows as black.
TEST_F(DrawTest, SideBoxesChooseWhatIsDrawnAndErased)
{
    constexpr TColor S = clSilver, K = clBlack, R = clRed;
    struct TCase {
        const char* What;
        bool LeftA, RightA, LeftB, RightB;
        std::array<TColor, 3> A, B;  // right, left and middle segment, each probed in its middle
    };
    const TCase cases[] = {
        {"both, then both", true, true, true, true, {K, K, K}, {S, S, S}},
        {"both, then right only", true, true, false, true, {K, S, S}, {S, R, R}},
        {"both, then left only", true, true, true, false, {S, K, S}, {R, S, R}},
        {"both, then none", true, true, false, false, {S, S, S}, {R, R, R}},
        {"none, then both: the boxes checked again", false, false, true, true, {K, K, K}, {S, S, S}},
        {"right only, then both", false, true, true, true, {K, K, K}, {S, S, S}},
    };
    const std::array<int, 3> probeColumns{312, 288, 300};
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.What);
        Simulation.WaveFronts[1] = TWaveFront{};
        TPaintBoxHost host;
        host.Image.fill(ToRgb32(clRed));
        host.Left = c.LeftA;
        host.Right = c.RightA;
        Place(Simulation.WaveFronts[1], Level(200));
        DrawWaveFront(Simulation.WaveFronts[1], host);
        host.Left = c.LeftB;
        host.Right = c.RightB;
        Place(Simulation.WaveFronts[1], Level(150));
        DrawWaveFront(Simulation.WaveFronts[1], host);
        for (std::size_t s = 0; s < 3; ++s) {
            EXPECT_EQ(host.At(probeColumns[s], 100), c.A[s]) << "segment " << s << " of A";
            EXPECT_EQ(host.At(probeColumns[s], 150), c.B[s]) << "segment " << s << " of B";
        }
        // The marks are set whatever the boxes show, and nothing of their own erases them.
        for (const TPixel& mark :
             {TPixel{320, 100}, {280, 100}, {305, 103}, {295, 103}, {320, 150}, {280, 150}, {305, 153}, {295, 153}})
            EXPECT_EQ(host.At(mark.first, mark.second), clSilver) << mark.first << "," << mark.second;
        EXPECT_EQ(StoredColumns(Simulation.WaveFronts[1]), (std::array{305, 320, 295, 280}));
        EXPECT_EQ(StoredRows(Simulation.WaveFronts[1]), (std::array{150, 150, 150, 150}));
    }
}

TEST_F(DrawTest, PointsOutsideThePaintBox)
{
    TPaintBoxHost host;
    // Point 1 at column 700, point 3 at row 750.
    Place(Simulation.WaveFronts[1], {{{5, 150}, {400, 200}, {-5, 150}, {-20, -450}}});
    DrawWaveFront(Simulation.WaveFronts[1], host);
    EXPECT_EQ(StoredColumns(Simulation.WaveFronts[1]), (std::array{305, 700, 295, 280}));
    EXPECT_EQ(StoredRows(Simulation.WaveFronts[1]), (std::array{150, 100, 150, 750}));
    const TPixelSet first = host.Silver();
    // Nothing outside the paint box: the outer marks are dropped, the segments cut at its edges.
    EXPECT_EQ(PixelsOf(host.Image, host.Image.rect(), clSilver).size(), first.size());
    EXPECT_TRUE(std::any_of(first.begin(), first.end(), [](const TPixel& p) { return p.first == 599; }));
    EXPECT_TRUE(std::any_of(first.begin(), first.end(), [](const TPixel& p) { return p.second == 702; }));

    // The next erasing lines run between the unclipped positions and remove the clipped
    // segments exactly: of the first image only the inner marks may stay. (Point 1 stays above
    // 110, so that the middle segment is erased too.)
    Place(Simulation.WaveFronts[1], Level(130));
    DrawWaveFront(Simulation.WaveFronts[1], host);
    TPaintBoxHost alone;
    Simulation.WaveFronts[2] = Simulation.WaveFronts[1];
    for (TWavePoint& p : Simulation.WaveFronts[2].Points)
        p.ScreenX = p.ScreenY = 0;
    DrawWaveFront(Simulation.WaveFronts[2], alone);
    const TPixelSet second = alone.Silver();
    const TPixelSet innerMarks{{305, 153}, {295, 153}};
    for (const TPixel& p : first) {
        if (!innerMarks.contains(p) && !second.contains(p)) {
            EXPECT_EQ(host.At(p.first, p.second), clBlack) << p.first << "," << p.second;
        }
    }
    EXPECT_EQ(PixelsOf(host.Image, host.Image.rect(), clSilver).size(), host.Silver().size());
}

TEST_F(DrawTest, FarPositionsWrapIn32BitsAndStayClipped)
{
    TPaintBoxHost host;
    Place(Simulation.WaveFronts[1], {{{5, 150}, {1e12L, 200}, {-5, 150}, {-20, -1e12L}}});
    DrawWaveFront(Simulation.WaveFronts[1], host);
    // 10^12 is 232 * 2^32 + 3567587328, which is -727379968 in 32 bits.
    EXPECT_EQ(Simulation.WaveFronts[1][1].ScreenX, -727379968 + 300);
    EXPECT_EQ(Simulation.WaveFronts[1][3].ScreenY, 300 - 727379968);
    EXPECT_EQ(PixelsOf(host.Image, host.Image.rect(), clSilver).size(), host.Silver().size());
}

TEST_F(DrawTest, RepaintDuringARunWipesEverythingDrawnBefore)
{
    TSceneHost host;
    TSceneSurface fresh;
    Place(Simulation.WaveFronts[1], Level(250));
    DrawWaveFront(Simulation.WaveFronts[1], host);
    Place(Simulation.WaveFronts[2], Level(240));
    DrawWaveFront(Simulation.WaveFronts[2], host);
    ASSERT_NE(host.Surface.Image(), fresh.Image());

    host.Surface.Repaint(TSceneSurface::PaintBoxRect);
    EXPECT_EQ(host.Surface.Image(), fresh.Image());
    Place(Simulation.WaveFronts[1], Level(245));
    DrawWaveFront(Simulation.WaveFronts[1], host);
    // Wave front 1 is drawn afresh at row 55 (its erasing lines at row 50 paint black on
    // black); wave front 2 is gone until its next drawing.
    QImage expected = fresh.Image().copy();
    for (int x = 280; x <= 320; ++x)
        expected.setPixel(x, 55, ToRgb32(clSilver));
    expected.setPixel(305, 58, ToRgb32(clSilver));
    expected.setPixel(295, 58, ToRgb32(clSilver));
    EXPECT_EQ(host.Surface.Image(), expected);
}

TEST_F(DrawTest, ErasingBlackensTheSourceMarkUntilTheNextRepaint)
{
    TSceneHost host;
    ASSERT_EQ(ColorAt(host.Surface.Image(), 300, 5), clWhite);
    Place(Simulation.WaveFronts[1], Level(295, 3, 10));  // row 5, across the source mark
    DrawWaveFront(Simulation.WaveFronts[1], host);
    Place(Simulation.WaveFronts[1], Level(280, 3, 10));
    DrawWaveFront(Simulation.WaveFronts[1], host);
    for (int x = 295; x <= 305; ++x)
        EXPECT_EQ(ColorAt(host.Surface.Image(), x, 5), clBlack) << x;
    host.Surface.Repaint(TSceneSurface::PaintBoxRect);
    for (int x = 295; x <= 305; ++x)
        EXPECT_EQ(ColorAt(host.Surface.Image(), x, 5), clWhite) << x;
}

TEST_F(DrawTest, UnroundablePositionRaisesInvalidOperationBeforeDrawing)
{
    struct TCase {
        const char* What;
        int Point;
        bool IsY;
        Extended Value;
    };
    const TCase cases[] = {
        {"point 0 X not a number", 0, false, std::numeric_limits<Extended>::quiet_NaN()},
        {"point 3 Y not a number", 3, true, std::numeric_limits<Extended>::quiet_NaN()},
        {"point 1 X beyond 64 bits", 1, false, 1e30L},
        {"point 2 Y minus infinity", 2, true, -std::numeric_limits<Extended>::infinity()},
        {"point 3 X just beyond 64 bits", 3, false, 9223372036854775808.0L},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.What);
        Simulation.WaveFronts[1] = TWaveFront{};
        TPaintBoxHost host;
        Place(Simulation.WaveFronts[1], Level(150));
        DrawWaveFront(Simulation.WaveFronts[1], host);
        const QImage before = host.Image.copy();
        Place(Simulation.WaveFronts[1], Level(140));
        TWavePoint& p = Simulation.WaveFronts[1][c.Point];
        (c.IsY ? p.Y : p.X) = c.Value;
        try {
            DrawWaveFront(Simulation.WaveFronts[1], host);
            ADD_FAILURE() << "no error raised";
        } catch (const EFloatingPointError& error) {
            EXPECT_EQ(error.Kind(), TFaultKind::FloatInvalidOperation);
        }
        EXPECT_EQ(host.Image, before);
        EXPECT_EQ(StoredColumns(Simulation.WaveFronts[1]), (std::array{305, 320, 295, 280}));
        EXPECT_EQ(StoredRows(Simulation.WaveFronts[1]), (std::array{150, 150, 150, 150}));
    }
}

// The messages that the run processes just before a drawing may leave a fault pending.
TEST_F(DrawTest, AFaultLeftPendingByAHandlerIsNotTheDrawings)
{
    TPaintBoxHost host;
    volatile int zero = 0;
    volatile bool invalid = Extended(zero) / Extended(zero) == 0;  // masked: only the status flag is set
    (void)invalid;
    Place(Simulation.WaveFronts[1], Level(150));
    EXPECT_NO_THROW(DrawWaveFront(Simulation.WaveFronts[1], host));
    EXPECT_EQ(host.At(300, 150), clSilver);
}

}  // namespace
}  // namespace keilfeld::testing
