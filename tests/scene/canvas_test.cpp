// The canvas's line rule and clipping, on the pixels.

#include "tests/scene/scene_fixture.hpp"

#include <climits>
#include <cstdlib>
#include <random>
#include <vector>

namespace keilfeld::testing {
namespace {

// A canvas whose origin lies at (Offset, Offset) of a black image with room on every side.
struct TScratch {
    static constexpr int Offset = 8;
    QImage Image;
    TImageCanvas Canvas;

    explicit TScratch(int size = 40)
        : Image(size, size, QImage::Format_RGB32),
          Canvas(Image, QRect(Offset, Offset, size - Offset, size - Offset))
    {
        Image.fill(ToRgb32(clBlack));
        Canvas.Pen.Color = clSilver;
    }

    // The pixels a line from a to b lights, in canvas coordinates.
    TPixelSet Line(TPixel a, TPixel b)
    {
        Image.fill(ToRgb32(clBlack));
        Canvas.MoveTo(a.first, a.second);
        Canvas.LineTo(b.first, b.second);
        TPixelSet lit;
        for (const auto& [x, y] : PixelsOf(Image, Image.rect(), clSilver))
            lit.emplace(x - Offset, y - Offset);
        return lit;
    }
};

struct TLineCase {
    const char* What;
    TPixel From, To;
    TPixelSet Lit;
};

TEST(CanvasTest, LinesLightTheirStartButNotTheirEnd)
{
    const TLineCase cases[] = {
        {"right segment, leftwards",
         {10, 1},
         {0, 1},
         {{10, 1}, {9, 1}, {8, 1}, {7, 1}, {6, 1}, {5, 1}, {4, 1}, {3, 1}, {2, 1}, {1, 1}}},
        {"its erasing line, rightwards",
         {0, 1},
         {10, 1},
         {{0, 1}, {1, 1}, {2, 1}, {3, 1}, {4, 1}, {5, 1}, {6, 1}, {7, 1}, {8, 1}, {9, 1}}},
        {"vertical, upwards", {3, 5}, {3, 1}, {{3, 5}, {3, 4}, {3, 3}, {3, 2}}},
        {"diagonal", {0, 0}, {3, 3}, {{0, 0}, {1, 1}, {2, 2}}},
        {"one pixel long", {4, 4}, {5, 4}, {{4, 4}}},
        {"to the current point itself", {4, 4}, {4, 4}, {}},
        // Exact halves go towards the end with the larger coordinate along the major axis.
        {"shallow, half at x = 2", {0, 0}, {4, 1}, {{0, 0}, {1, 0}, {2, 1}, {3, 1}}},
        {"the same, reversed", {4, 1}, {0, 0}, {{4, 1}, {3, 1}, {2, 1}, {1, 0}}},
        {"shallow falling, half at x = 2", {0, 1}, {4, 0}, {{0, 1}, {1, 1}, {2, 0}, {3, 0}}},
        {"steep, half at y = 2", {0, 0}, {1, 4}, {{0, 0}, {0, 1}, {1, 2}, {1, 3}}},
        {"steep leaning left, reversed", {0, 4}, {1, 0}, {{0, 4}, {0, 3}, {0, 2}, {1, 1}}},
    };
    TScratch scratch;
    for (const TLineCase& c : cases) {
        SCOPED_TRACE(c.What);
        EXPECT_EQ(scratch.Line(c.From, c.To), c.Lit);
    }
}

// Every pair of ends in a small grid: the same pixels both ways but for the ends, one pixel
// per step along the major axis, each 8-connected to the next.
TEST(CanvasTest, BothDirectionsLightTheSamePixels)
{
    TScratch scratch(24);
    constexpr int N = 11;
    for (int ax = 0; ax < N; ++ax)
        for (int ay = 0; ay < N; ++ay)
            for (int bx = 0; bx < N; ++bx)
                for (int by = 0; by < N; ++by) {
                    const TPixel a{ax, ay}, b{bx, by};
                    if (a == b)
                        continue;
                    TPixelSet forward = scratch.Line(a, b);
                    TPixelSet backward = scratch.Line(b, a);
                    ASSERT_TRUE(forward.contains(a) && !forward.contains(b))
                        << ax << "," << ay << " " << bx << "," << by;
                    const std::size_t steps = std::max(std::abs(bx - ax), std::abs(by - ay));
                    ASSERT_EQ(forward.size(), steps);
                    forward.insert(b);
                    backward.insert(a);
                    ASSERT_EQ(forward, backward) << ax << "," << ay << " " << bx << "," << by;
                    for (const auto& [x, y] : forward) {
                        bool neighbour = false;
                        for (const auto& [u, v] : forward)
                            neighbour |= (u != x || v != y) && std::abs(u - x) <= 1 && std::abs(v - y) <= 1;
                        ASSERT_TRUE(neighbour) << ax << "," << ay << " " << bx << "," << by;
                    }
                }
}

// A paint box inside a larger image, against a canvas big enough for the whole line.
TEST(CanvasTest, ClippingKeepsTheUnclippedLinesPixels)
{
    constexpr int Reach = 400;  // ends up to this far outside the box
    const QRect box(30, 20, 600, 703);
    QImage clipped(box.width() + 60, box.height() + 40, QImage::Format_RGB32);
    QImage whole(box.width() + 2 * Reach, box.height() + 2 * Reach, QImage::Format_RGB32);
    TImageCanvas clippedCanvas(clipped, box);
    TImageCanvas wholeCanvas(whole, whole.rect());
    std::mt19937 random(2024);
    std::uniform_int_distribution<int> column(-Reach, box.width() + Reach - 1), row(-Reach, box.height() + Reach - 1);
    for (int i = 0; i < 300; ++i) {
        const int x0 = column(random), y0 = row(random), x1 = column(random), y1 = row(random);
        clipped.fill(ToRgb32(clBlack));
        whole.fill(ToRgb32(clBlack));
        for (TCanvas* canvas : {&clippedCanvas, &wholeCanvas})
            canvas->Pen.Color = clSilver;
        clippedCanvas.MoveTo(x0, y0);
        clippedCanvas.LineTo(x1, y1);
        wholeCanvas.MoveTo(x0 + Reach, y0 + Reach);
        wholeCanvas.LineTo(x1 + Reach, y1 + Reach);
        const TPixelSet expected = PixelsOf(whole, QRect(QPoint(Reach, Reach), box.size()), clSilver);
        ASSERT_EQ(PixelsOf(clipped, box, clSilver), expected) << x0 << "," << y0 << " " << x1 << "," << y1;
        ASSERT_EQ(PixelsOf(clipped, clipped.rect(), clSilver).size(), expected.size()) << "lit outside the clip";
    }
}

// Ends at the far limits of 32-bit positions: no overflow, no walk along the whole line.
TEST(CanvasTest, LinesFromFarOutsideCrossTheBoxCorrectly)
{
    QImage image(600, 703, QImage::Format_RGB32);
    TImageCanvas canvas(image, image.rect());
    canvas.Pen.Color = clSilver;

    image.fill(ToRgb32(clBlack));
    canvas.MoveTo(INT_MIN, 350);
    canvas.LineTo(INT_MAX, 351);
    const TPixelSet there = PixelsOf(image, image.rect(), clSilver);
    image.fill(ToRgb32(clBlack));
    canvas.MoveTo(INT_MAX, 351);
    canvas.LineTo(INT_MIN, 350);
    EXPECT_EQ(PixelsOf(image, image.rect(), clSilver), there);
    ASSERT_EQ(there.size(), 600u);  // one pixel in every column
    int previousRow = 350;
    for (const auto& [x, y] : there) {
        EXPECT_TRUE(y == previousRow || y == previousRow + 1) << x;
        previousRow = y;
    }
    // The half-way point (x = -1/2) lies left of the box, so the whole box sees row 351.
    EXPECT_EQ(previousRow, 351);
    EXPECT_TRUE(there.contains({0, 351}));

    image.fill(ToRgb32(clBlack));
    canvas.MoveTo(300, INT_MIN);
    canvas.LineTo(300, INT_MAX);
    EXPECT_EQ(PixelsOf(image, image.rect(), clSilver).size(), 703u);
}

TEST(CanvasTest, SetPixelWritesTheColourInsideTheClipOnly)
{
    QImage image(20, 20, QImage::Format_RGB32);
    image.fill(ToRgb32(clBlack));
    TImageCanvas canvas(image, QRect(5, 5, 10, 10));
    canvas.Pen.Color = clBlack;  // the pen does not matter
    canvas.SetPixel(0, 0, clSilver);
    canvas.SetPixel(9, 9, clRed);
    EXPECT_EQ(image.pixel(5, 5), 0xFFC0C0C0u);
    EXPECT_EQ(image.pixel(14, 14), 0xFFFF0000u);  // red is the lowest byte of a colour value
    for (const TPixel& p : {TPixel{-1, 0}, {0, -1}, {10, 0}, {0, 10}, {INT_MIN, INT_MAX}})
        canvas.SetPixel(p.first, p.second, clWhite);
    EXPECT_TRUE(PixelsOf(image, image.rect(), clWhite).empty());
}

TEST(CanvasTest, PenAndCurrentPointCarryOver)
{
    TScratch scratch;
    scratch.Canvas.Pen.Color = clRed;
    scratch.Canvas.MoveTo(0, 0);
    scratch.Canvas.LineTo(4, 0);
    scratch.Canvas.LineTo(4, 4);  // from where the last line ended, in the same colour
    const TPixelSet red = PixelsOf(scratch.Image, scratch.Image.rect(), clRed);
    const TPixel o{TScratch::Offset, TScratch::Offset};
    TPixelSet expected;
    for (int i = 0; i < 4; ++i) {
        expected.emplace(o.first + i, o.second);
        expected.emplace(o.first + 4, o.second + i);
    }
    EXPECT_EQ(red, expected);
}

TEST(CanvasTest, DirtyAreaCoversWhatChangedAndIsTakenOnce)
{
    QImage image(100, 100, QImage::Format_RGB32);
    image.fill(ToRgb32(clBlack));
    TImageCanvas canvas(image, QRect(10, 10, 50, 50));
    EXPECT_TRUE(canvas.TakeDirty().IsEmpty());
    canvas.Pen.Color = clSilver;
    canvas.MoveTo(-20, 5);
    canvas.LineTo(20, 5);  // lit from canvas column 0 to 19
    canvas.SetPixel(30, 40, clSilver);
    canvas.SetPixel(60, 60, clSilver);  // outside: no change, no dirt
    canvas.MoveTo(7, 7);
    canvas.LineTo(7, 7);
    EXPECT_EQ(ToQRect(canvas.TakeDirty()), QRect(QPoint(10, 15), QPoint(40, 50)));
    EXPECT_TRUE(canvas.TakeDirty().IsEmpty());
}

// The browser's buffer: plain words in its own pixel layout, no image library. The same
// drawing lights the same pixels as on the desktop's image, in that layout's colour values.
TEST(CanvasTest, PlainBufferGetsTheImagesPixels)
{
    struct TPlainPixels final : TPixelSource {
        std::vector<std::uint32_t> Words = std::vector<std::uint32_t>(64 * 48, Rgba8Of(clBlack));
        TPixelBuffer Pixels() override { return {Words.data(), 64, 48, 64}; }
        std::uint32_t PixelOf(std::uint32_t color) const override { return Rgba8Of(color); }
    } plain;
    QImage image(64, 48, QImage::Format_RGB32);
    image.fill(ToRgb32(clBlack));
    TCanvas plainCanvas(plain, {4, 3, 50, 40});
    TImageCanvas imageCanvas(image, QRect(4, 3, 50, 40));
    std::mt19937 random(7);
    std::uniform_int_distribution<int> coordinate(-30, 80);
    const TColor colors[] = {clSilver, clRed, RGBColor(58, 105, 133)};
    for (int i = 0; i < 200; ++i) {
        const int fromX = coordinate(random), fromY = coordinate(random);
        for (TCanvas* canvas : {static_cast<TCanvas*>(&plainCanvas), static_cast<TCanvas*>(&imageCanvas)}) {
            canvas->Pen.Color = colors[i % 3];
            canvas->MoveTo(fromX, fromY);
        }
        const int x = coordinate(random), y = coordinate(random);
        plainCanvas.LineTo(x, y);
        imageCanvas.LineTo(x, y);
        plainCanvas.SetPixel(y, x, colors[(i + 1) % 3]);
        imageCanvas.SetPixel(y, x, colors[(i + 1) % 3]);
    }
    EXPECT_EQ(ToQRect(plainCanvas.TakeDirty()), ToQRect(imageCanvas.TakeDirty()));
    int differing = 0;
    for (int row = 0; row < 48; ++row)
        for (int column = 0; column < 64; ++column) {
            const TColor c = plain.Words[static_cast<std::size_t>(row * 64 + column)] & 0xFFFFFFu;
            differing += image.pixel(column, row) != ToRgb32(c);
        }
    EXPECT_EQ(differing, 0);
}

}  // namespace
}  // namespace keilfeld::testing
