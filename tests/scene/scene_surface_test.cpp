// The scene panel: its fixed elements at their pixels, repaints and the sign labels.

#include "tests/scene/scene_fixture.hpp"

#include <algorithm>
#include <climits>
#include <stdexcept>

namespace keilfeld::testing {
namespace {

// Plate and Sign differ only in red, 58 against 68. The exact colour comparisons below rely on
// that to tell a sign label's background from the plate around it.
constexpr TColor Plate = RGBColor(58, 105, 133);
constexpr TColor Sign = RGBColor(68, 105, 133);
constexpr TColor Shadow = 0xA0A0A0;

// One expected pixel in panel coordinates; What is printed when the colour there differs.
struct TPixelCase {
    const char* What;
    int X, Y;
    TColor Color;
};

TEST(SceneSurfaceTest, FixedElementsLieAtTheirPixels)
{
    // Most rows come in pairs on either side of an edge, so a shift by one pixel fails. The wire
    // is red from column 293 to 308 with black at 292 and 309, which makes the disc 16 pixels
    // wide. The plates mirror each other by x to 599 - x: columns 2 to 160 on the left answer to
    // 439 to 597 on the right.
    const TPixelCase cases[] = {
        {"bevel top", 300, 0, clWhite},
        {"bevel top-left", 0, 0, clWhite},
        {"bevel top, last lit pixel", 598, 0, clWhite},
        {"bevel top-right: shadow", 599, 0, Shadow},
        {"bevel left", 0, 300, clWhite},
        {"bevel left, last lit pixel", 0, 708, clWhite},
        {"bevel bottom-left: shadow", 0, 709, Shadow},
        {"bevel bottom", 4, 709, Shadow},
        {"bevel right", 599, 300, Shadow},
        {"bevel bottom-right", 599, 709, Shadow},
        {"background", 100, 100, clBlack},
        {"wire outline left", 292, 200, clBlack},
        {"wire disc left", 293, 200, clRed},
        {"wire disc right", 308, 200, clRed},
        {"wire outline right", 309, 200, clBlack},
        {"wire disc top", 300, 193, clRed},
        {"wire disc bottom", 300, 208, clRed},
        {"wire outline bottom", 300, 209, clBlack},
        {"wire disc is round: corner of its square", 293, 193, clBlack},
        {"left plate outline", 1, 200, clBlack},
        {"left plate", 2, 200, Plate},
        {"left plate, right end", 160, 200, Plate},
        {"left plate outline, right", 161, 200, clBlack},
        {"left plate, top row inside", 10, 169, Plate},
        {"left plate, bottom row inside", 10, 231, Plate},
        {"left plate outline, bottom", 10, 232, clBlack},
        {"right plate outline", 438, 200, clBlack},
        {"right plate", 439, 200, Plate},
        {"right plate, right end", 597, 200, Plate},
        {"right plate outline, right", 598, 200, clBlack},
        {"left plate's sign, top-left", 136, 178, Sign},
        {"right plate's sign, top-left", 448, 178, Sign},
        {"screen outline, top", 300, 702, clBlack},
        {"screen", 300, 703, clWhite},
        {"screen over the bevel: its bottom edge lies below the panel", 300, 709, clWhite},
        {"screen outline, left", 8, 705, clBlack},
        {"screen, left end", 9, 705, clWhite},
        {"screen, right end", 591, 705, clWhite},
        {"screen outline, right", 592, 705, clBlack},
        {"beside the screen", 593, 705, clBlack},
        {"source mark outline, top", 300, 1, clBlack},
        {"source mark", 300, 5, clWhite},
        {"source mark, top-left inside", 295, 2, clWhite},
        {"source mark, bottom-right inside", 305, 8, clWhite},
        {"source mark outline, left", 294, 5, clBlack},
        {"source mark outline, right", 306, 5, clBlack},
        {"source mark outline, bottom", 300, 9, clBlack},
    };
    const TSceneSurface surface;
    // Checked first and fatally, because the cases read as far as column 599 and row 709, the last
    // of this size.
    ASSERT_EQ(surface.Image().size(), QSize(600, 710));
    ASSERT_EQ(surface.Image().format(), QImage::Format_RGB32);
    for (const TPixelCase& c : cases)
        EXPECT_EQ(ColorAt(surface.Image(), c.X, c.Y), c.Color) << c.What;
}

TEST(SceneSurfaceTest, WireDiscStaysInsideItsSquare)
{
    const TSceneSurface surface;
    // The searched square, columns 280 to 319 and rows 180 to 219, is wider than the wire's
    // outline, so red that spilled over it would be found too. PixelsOf gives positions relative
    // to this square, hence the 280 and 180 added back below.
    const TPixelSet red = PixelsOf(surface.Image(), QRect(280, 180, 40, 40), clRed);
    int left = INT_MAX, right = INT_MIN, top = INT_MAX, bottom = INT_MIN;
    for (const auto& [x, y] : red) {
        left = std::min(left, x + 280);
        right = std::max(right, x + 280);
        top = std::min(top, y + 180);
        bottom = std::max(bottom, y + 180);
    }
    // Red inside the 1 px outline of columns 292 to 309, rows 192 to 209.
    EXPECT_EQ(QRect(QPoint(left, top), QPoint(right, bottom)), QRect(QPoint(293, 193), QPoint(308, 208)));
}

// Labels are opaque and their text is not smoothed: inside each label only its background
// and its font's colour, and some of each.
TEST(SceneSurfaceTest, LabelsShowTwoColoursOnly)
{
    struct TLabelCase {
        // A pointer to a member of TSceneLayout: the same value picks the label's specification
        // from the layout and asks the surface for its current caption.
        TSceneLabel Label;
        const char* Name;
        QPoint TopLeft;
        TColor Background, Text;
    };
    const TLabelCase cases[] = {
        {&TSceneLayout::Label1, "Label1", {297, 194}, clRed, clBlack},
        {&TSceneLayout::Label4, "Label4", {448, 178}, Sign, clBlack},
        {&TSceneLayout::Label2, "Label2", {136, 178}, Sign, clBlack},
        {&TSceneLayout::Label9, "Label9", {456, 680}, clBlack, clWhite},
        {&TSceneLayout::Label12, "Label12", {312, 3}, clBlack, clWhite},
    };
    const TSceneSurface surface;
    for (const TLabelCase& c : cases) {
        SCOPED_TRACE(c.Name);
        const TLabelSpec& label = SceneLayout().*c.Label;
        EXPECT_STREQ(label.Name, c.Name);
        const QRect bounds = LabelBounds(label);
        EXPECT_EQ(bounds.topLeft(), c.TopLeft);
        EXPECT_EQ(surface.LabelCaption(c.Label), label.Caption);
        const std::size_t background = PixelsOf(surface.Image(), bounds, c.Background).size();
        const std::size_t text = PixelsOf(surface.Image(), bounds, c.Text).size();
        // Without these two checks a label filled with a single colour would still pass the sum
        // below.
        EXPECT_GT(background, 0u);
        EXPECT_GT(text, 0u);
        // The two colours differ, so no pixel counts twice; a sum equal to the label's area leaves
        // no room for a third colour, such as the blends that smoothed text would bring.
        EXPECT_EQ(background + text, static_cast<std::size_t>(bounds.width() * bounds.height()));
    }
}

TEST(SceneSurfaceTest, RepaintRestoresOnlyTheArea)
{
    TSceneSurface surface;
    const TSceneSurface fresh;
    TCanvas& canvas = surface.Canvas();
    canvas.Pen.Color = clSilver;
    // Silver on every third row from 0 to 702 marks the whole height of the paint box, so the
    // repaint has something to wipe inside the area and something to spare outside it.
    for (int y = 0; y < 703; y += 3) {
        canvas.MoveTo(0, y);
        canvas.LineTo(600, y);
    }
    const QImage scribbled = surface.Image().copy();
    // Taking the dirty area also empties it; otherwise the lines just drawn would be part of the
    // area checked after the repaint.
    surface.TakeDirty();

    const QRect area(250, 150, 120, 100);  // the wire, part of a plate
    surface.Repaint(area);
    EXPECT_EQ(surface.TakeDirty(), area);
    // Every pixel of the panel is compared, so a repaint that is too small fails as surely as one
    // that is too large. The assertion stops at the first difference instead of reporting up to
    // 426,000.
    for (int y = 0; y < 710; ++y)
        for (int x = 0; x < 600; ++x) {
            const QImage& source = area.contains(x, y) ? fresh.Image() : scribbled;
            ASSERT_EQ(surface.Image().pixel(x, y), source.pixel(x, y)) << x << "," << y;
        }

    surface.Repaint();
    EXPECT_EQ(surface.Image(), fresh.Image());
    EXPECT_EQ(surface.TakeDirty(), QRect(0, 0, 600, 710));
}

TEST(SceneSurfaceTest, CanvasDrawsOnThePaintBoxOnly)
{
    TSceneSurface surface;
    const TSceneSurface fresh;
    TCanvas& canvas = surface.Canvas();
    canvas.Pen.Color = clSilver;
    // The line starts above the paint box and ends below the panel; only its rows 0 to 702 may
    // arrive, which are the 703 silver pixels counted below. The single pixel at row 705 lies on
    // the panel but under the paint box, and would make the count 704.
    canvas.MoveTo(300, -50);
    canvas.LineTo(300, 800);
    canvas.SetPixel(100, 705, clSilver);
    EXPECT_EQ(PixelsOf(surface.Image(), surface.Image().rect(), clSilver).size(), 703u);
    for (int y = 703; y < 710; ++y)
        EXPECT_EQ(surface.Image().pixel(300, y), fresh.Image().pixel(300, y)) << y;
    // The dirty area is clipped like the drawing: one column by 703 rows, without the line's ends
    // or the refused pixel.
    EXPECT_EQ(surface.TakeDirty(), QRect(300, 0, 1, 703));
}

TEST(SceneSurfaceTest, SignLabelResizesToItsCaptionAndRepaintsBothAreas)
{
    TSceneSurface surface;
    const TSceneSurface fresh;
    // Label4's specification built by hand, to work out its bounds with the minus and with the
    // blank independently of the surface.
    TLabelSpec minus{"Label4", QPoint(448, 178), QStringLiteral("-"), {"Arial", 35, true, clWindowText}, Sign};
    const QRect before = LabelBounds(minus);
    minus.Caption = QStringLiteral(" ");
    const QRect after = LabelBounds(minus);
    // The column checks further down need this difference: only if the blank is narrower is there
    // a strip that the label gives back to the plate.
    ASSERT_LT(after.width(), before.width());
    ASSERT_EQ(after.topLeft(), before.topLeft());

    // Drawings in the label's old area are wiped by its repaint; beside it they stay.
    TCanvas& canvas = surface.Canvas();
    canvas.Pen.Color = clSilver;
    canvas.MoveTo(before.left(), before.top() + 2);
    canvas.LineTo(before.right() + 6, before.top() + 2);
    surface.TakeDirty();

    // Blanked, every sign's label is repainted where it stood and where it stands now.
    QRect signs;
    for (const TSceneLabel sign : {&TSceneLayout::Label1, &TSceneLayout::Label2, &TSceneLayout::Label4}) {
        // A copy, so blanking the caption here leaves the shared layout as it is.
        TLabelSpec label = SceneLayout().*sign;
        signs |= LabelBounds(label);
        label.Caption = QStringLiteral(" ");
        signs |= LabelBounds(label);
    }
    surface.SetSignsShown(false);
    EXPECT_EQ(surface.LabelCaption(&TSceneLayout::Label4), QStringLiteral(" "));
    EXPECT_EQ(surface.TakeDirty(), signs);
    ASSERT_TRUE(signs.contains(before | after));
    const int row = before.top() + 2;
    // The silver line must be gone from the whole old label: up to the blank's right edge the
    // label's background replaces it, and from there to the old right edge the bare plate.
    for (int x = before.left(); x <= before.right(); ++x)
        EXPECT_EQ(ColorAt(surface.Image(), x, row), x <= after.right() ? Sign : Plate) << x;
    EXPECT_EQ(ColorAt(surface.Image(), before.right() + 1, row), clSilver);
    // The sign is blank: only its background remains in the label.
    EXPECT_EQ(PixelsOf(surface.Image(), after, Sign).size(), static_cast<std::size_t>(after.width() * after.height()));

    surface.SetSignsShown(true);
    EXPECT_EQ(surface.LabelCaption(&TSceneLayout::Label4), QStringLiteral("-"));
    // The silver beside the label outlives both changes of the signs, so the whole panel is
    // repainted before it is compared with the fresh one.
    surface.Repaint();
    EXPECT_EQ(surface.Image(), fresh.Image());
}

}  // namespace
}  // namespace keilfeld::testing
