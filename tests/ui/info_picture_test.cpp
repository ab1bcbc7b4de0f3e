// The info picture: size and format, the colours of its regions, where its text lies and
// that the text stays inside its columns, and the justification that lays the text out.

#include "info_picture/info_picture.hpp"
#include "info_picture/info_picture_justify.hpp"
#include "info_picture/info_picture_layout.hpp"

#include <gtest/gtest.h>

#include <QFontInfo>

#include <optional>
#include <vector>

namespace keilfeld {
namespace {

using namespace info_picture;

// Hands out one rendering that the tests share, so nothing may rely on a fresh picture per call.
const QImage& Picture()
{
    // A function-local static is rendered on the first call and not during static initialisation,
    // when fonts would be needed before a QGuiApplication exists.
    static const QImage picture = RenderInfoPicture();
    return picture;
}

// Dark is a weighted grey below 96. The ground (191) is well clear of it, but plain red (about 87)
// and navy (20) count as dark too, so a search for text has to stay off the diagrams.
bool IsDark(QRgb pixel) { return qGray(pixel) < 96; }

// All four edges are inclusive: a single dark pixel has Left equal to Right and Top equal to
// Bottom.
struct TInk {
    int Left, Top, Right, Bottom;
};

// The extent of the dark pixels inside an inclusive rectangle, if there are any.
std::optional<TInk> DarkInk(const QImage& image, int left, int top, int right, int bottom)
{
    // Stays empty when no pixel is dark, so callers must check it before reading an edge.
    std::optional<TInk> ink;
    for (int y = top; y <= bottom; ++y)
        for (int x = left; x <= right; ++x) {
            if (!IsDark(image.pixel(x, y)))
                continue;
            // The first dark pixel seeds all four edges; starting from zeros would pin Left and
            // Top to 0.
            if (!ink)
                ink = TInk{x, y, x, y};
            ink =
                TInk{std::min(ink->Left, x), std::min(ink->Top, y), std::max(ink->Right, x), std::max(ink->Bottom, y)};
        }
    return ink;
}

// Turns a pixel into "#rrggbb" so that a failed comparison prints readable colours, for example
// "#bfbfbf" for 191, 191, 191. Alpha is dropped.
std::string Hex(QRgb pixel) { return QColor::fromRgb(pixel).name().toStdString(); }

TEST(InfoPicture, Is794By614With24BitsPerPixel)
{
    const QImage& picture = Picture();
    EXPECT_EQ(picture.width(), 794);
    EXPECT_EQ(picture.height(), 614);
    // RGB888 stores three bytes per pixel without padding or alpha; RGB32 would hold the same
    // colours but report a depth of 32.
    EXPECT_EQ(picture.format(), QImage::Format_RGB888);
    EXPECT_EQ(picture.depth(), 24);
}

// QFontInfo reports the face the system really matched, whereas QFont only repeats the requested
// one. The rows and columns expected by the tests below presuppose this face, so look here first
// when several of them fail together.
TEST(InfoPicture, FontsResolveToTheNamedFace)
{
    // A fallback face would have other metrics, and with them other line breaks.
    for (const QFont& font : {TitleFont(), TextFont(), LabelFont()})
        EXPECT_EQ(QFontInfo(font).family(), QStringLiteral("Liberation Sans"));
    EXPECT_TRUE(QFontInfo(TitleFont()).bold());
}

struct TColourSample {
    const char* What;
    int X, Y;
    QRgb Expected;
};

TEST(InfoPicture, RegionsHaveTheirColours)
{
    const QRgb ground = qRgb(191, 191, 191);
    const QRgb white = qRgb(255, 255, 255);
    const QRgb black = qRgb(0, 0, 0);
    const QRgb olive = qRgb(91, 91, 0);
    const QRgb nearWhite = qRgb(247, 247, 247);
    const QRgb overlapGrey = qRgb(227, 227, 227);
    const QRgb navy = qRgb(0, 0, 128);
    const QRgb red = qRgb(255, 0, 0);
    const QRgb glass = qRgb(150, 205, 255);
    // The comparison is exact, so each point has to lie where the colour is uniform; a blended
    // pixel at an edge would not match.
    const TColourSample samples[] = {
        {"ground, top left corner", 0, 0, ground},
        {"ground, bottom right corner", 793, 613, ground},
        {"ground, left margin", 10, 300, ground},
        {"ground, right margin", 785, 300, ground},
        {"ground, above the diagrams", 430, 70, ground},
        {"ground, between text column and diagrams", 311, 250, ground},
        {"ground, between the diagrams", 545, 250, ground},
        {"optical frame, left", 319, 300, white},
        {"optical frame, right", 539, 300, white},
        {"optical frame, top", 429, 98, white},
        {"optical frame, bottom", 429, 432, white},
        {"optical ground, upper left", 330, 110, black},
        {"optical ground, lower left", 330, 420, black},
        {"optical ground, lower right", 528, 420, black},
        {"optical overlap, near the bottom", 429, 425, olive},
        {"optical overlap, higher up", 429, 370, olive},
        {"glass wedge, middle", 429, 240, glass},
        {"glass wedge, towards its left corner", 370, 248, glass},
        {"electron frame, left", 550, 300, black},
        {"electron frame, right", 770, 300, black},
        {"electron frame, top", 660, 98, black},
        {"electron frame, bottom", 660, 432, black},
        {"electron ground, upper left", 561, 110, nearWhite},
        {"electron ground, lower left", 561, 420, nearWhite},
        {"electron ground, lower right", 759, 420, nearWhite},
        {"electron overlap, near the bottom", 660, 425, overlapGrey},
        {"electron overlap, higher up", 660, 370, overlapGrey},
        {"left plate, top left", 552, 216, navy},
        {"left plate, bottom right", 589, 250, navy},
        {"right plate, top left", 731, 216, navy},
        {"right plate, bottom right", 768, 250, navy},
        {"left plate's minus", 570, 233, white},
        {"right plate's minus", 749, 233, white},
        {"wire, upper left", 656, 229, red},
        {"wire, lower right", 664, 237, red},
        {"wire's plus, middle", 660, 233, white},
        {"wire's plus, top arm", 660, 229, white},
    };
    const QImage& picture = Picture();
    for (const TColourSample& sample : samples)
        EXPECT_EQ(Hex(picture.pixel(sample.X, sample.Y)), Hex(sample.Expected))
            << sample.What << " at (" << sample.X << ", " << sample.Y << ")";
}

TEST(InfoPicture, TitleFillsItsRowsCentred)
{
    // The search ends at row 95 because the first text line starts at row 96.
    const std::optional<TInk> ink = DarkInk(Picture(), 0, 0, 793, 95);
    ASSERT_TRUE(ink);
    EXPECT_EQ(ink->Top, 20);
    EXPECT_EQ(ink->Bottom, 38);
    // In a picture with columns 0 to 793, centred ink has equal margins, so its edges add up to
    // 793: ink from 200 to 593 would fit exactly. The tolerance of 3 on the sum allows the centre
    // to be 1.5 pixels off.
    EXPECT_NEAR(ink->Left + ink->Right, 793, 3) << "left " << ink->Left << ", right " << ink->Right;
}

// One expected line of text. Top is the first row searched for its ink, and Number counts from 1
// within the paragraph, for the failure message.
struct TTextLine {
    const char* Paragraph;
    int Number;
    int Top;
    int Right;  // of the column the line is set in
    // Set on the line that ends a paragraph, which is not stretched to the column's right edge.
    bool Last;
};

// Lines lie 23 rows apart within a paragraph. The positions are written out here independently of
// the layout code, so a change of layout has to be repeated in this table.
std::vector<TTextLine> TextLines()
{
    std::vector<TTextLine> lines;
    // Thirteen lines, with tops from 96 to 96 + 23 * 12 = 372.
    for (int k = 0; k < 13; ++k)
        lines.push_back({"first", k + 1, 96 + 23 * k, 303, k == 12});
    lines.push_back({"second", 1, 407, 303, false});
    lines.push_back({"second", 2, 430, 303, false});
    // From row 453 on, the text is below the diagrams, whose frames reach down to row 432, so the
    // right edge moves from 303 to 774.
    lines.push_back({"second", 3, 453, 774, false});
    lines.push_back({"second", 4, 476, 774, true});
    for (int k = 0; k < 4; ++k)
        lines.push_back({"third", k + 1, 509 + 23 * k, 774, k == 3});
    return lines;
}

// The widest run of columns without ink between a line's first and last ink.
int WidestGap(const QImage& image, const TInk& ink)
{
    // The ink's first and last columns both hold dark pixels, so every blank run counted here lies
    // between two inked columns. Gaps between letters count as well as those between words.
    int widest = 0;
    int run = 0;
    for (int x = ink.Left; x <= ink.Right; ++x) {
        bool any = false;
        for (int y = ink.Top; y <= ink.Bottom; ++y)
            any = any || IsDark(image.pixel(x, y));
        // An inked column ends the run. Three blank columns, an inked one and then one blank
        // column give a widest run of 3.
        run = any ? 0 : run + 1;
        widest = std::max(widest, run);
    }
    return widest;
}

TEST(InfoPicture, TextLinesAreJustifiedInTheirColumns)
{
    const QImage& picture = Picture();
    for (const TTextLine& line : TextLines()) {
        SCOPED_TRACE(std::string(line.Paragraph) + " paragraph, line " + std::to_string(line.Number));
        // Rows from the ascenders' tops down to the descenders' ends, at most; a column
        // line is looked for up to the diagrams.
        const int searchRight = line.Right == 303 ? 318 : 793;
        const std::optional<TInk> ink = DarkInk(picture, 0, line.Top, searchRight, line.Top + 14);
        ASSERT_TRUE(ink);
        EXPECT_LE(ink->Top, line.Top + 1);
        EXPECT_GE(ink->Left, 23);
        EXPECT_LE(ink->Left, 25);
        EXPECT_LE(ink->Right, line.Right);
        // Only one of the two checks applies to a line. Justified ink must end within two pixels
        // of the edge, 301 to 303 in the narrow column; a last line may end early, but a gap wider
        // than 8 shows that it was stretched.
        if (line.Last)
            EXPECT_LE(WidestGap(picture, *ink), 8) << "a last line keeps normal spaces";
        else
            EXPECT_GE(ink->Right, line.Right - 2) << "a justified line fills its column";
    }
}

struct TGroundBox {
    const char* What;
    int Left, Top, Right, Bottom;
};

// Looks for anything but the exact ground colour, so even a faint smoothed pixel that IsDark would
// pass over counts as stray.
TEST(InfoPicture, TextStaysInsideItsColumns)
{
    // The boxes are inclusive and border directly on the permitted areas: the title occupies rows
    // 20 to 38, so its neighbours end at 19 and begin at 39. Some overlap, and one stray pixel can
    // then fail several.
    const TGroundBox boxes[] = {
        {"above the title", 0, 0, 793, 19},
        {"between title and text", 0, 39, 793, 95},
        {"left margin", 0, 0, 22, 613},
        {"right margin", 775, 0, 793, 613},
        {"right of the diagrams", 771, 0, 774, 452},
        {"between text column and diagrams", 304, 39, 318, 452},
        {"above the diagrams", 304, 39, 793, 97},
        {"between the diagrams", 540, 39, 549, 452},
        {"below the diagrams, right of the column", 304, 433, 793, 452},
        {"between the first and second paragraphs", 0, 387, 318, 406},
        {"between the second and third paragraphs", 0, 489, 793, 508},
        {"below the third paragraph", 0, 594, 793, 613},
    };
    const QImage& picture = Picture();
    for (const TGroundBox& box : boxes) {
        int stray = 0;
        std::optional<QPoint> first;
        for (int y = box.Top; y <= box.Bottom; ++y)
            for (int x = box.Left; x <= box.Right; ++x)
                if (picture.pixel(x, y) != qRgb(191, 191, 191)) {
                    ++stray;
                    // Remembers the first stray pixel in reading order, to give the message a
                    // place to look.
                    if (!first)
                        first = QPoint(x, y);
                }
        EXPECT_EQ(stray, 0) << box.What << ": first at (" << (first ? first->x() : 0) << ", "
                            << (first ? first->y() : 0) << ")";
    }
}

class Justification : public ::testing::Test {
protected:
    // Measures with the same font as the picture's text, so widths here follow the font and are
    // not fixed numbers.
    const QFontMetricsF Metrics{TextFont()};

    // Just wide enough for text set with normal spaces.
    qreal WidthOf(const QString& text) const { return Metrics.horizontalAdvance(text) + 0.5; }
};

struct TBreakCase {
    const char* What;
    QString Text;
    QString FirstLine;  // the width is made to fit exactly this
    std::vector<QStringList> Expected;
};

// A break is allowed at a space, at a soft hyphen, which then shows as "-", or after a hyphen
// already in the text. Any other word moves to the next line whole.
TEST_F(Justification, BreaksOnlyWhereMarked)
{
    const QChar soft = SoftHyphen;
    const std::vector<TBreakCase> cases = {
        {"soft hyphen shows as '-'",
         QStringLiteral("Die Wel") + soft + "len" + soft + "front",
         QStringLiteral("Die Wellen-"),
         {{"Die", "Wellen-"}, {"front"}}},
        {"longest head that fits",
         QStringLiteral("Die Wel") + soft + "len" + soft + "front",
         QStringLiteral("Die Wellenfro"),
         {{"Die", "Wellen-"}, {"front"}}},
        {"hard hyphen is kept, none added",
         QStringLiteral("Die Elektronen-Welle"),
         QStringLiteral("Die Elektronen-"),
         {{"Die", "Elektronen-"}, {"Welle"}}},
        {"unmarked word moves whole",
         QStringLiteral("Die Wellenfront"),
         QStringLiteral("Die Wellenfr"),
         {{"Die"}, {"Wellenfront"}}},
        {"soft hyphens vanish in a word set whole",
         QStringLiteral("Wel") + soft + "le und",
         QStringLiteral("Welle und"),
         {{"Welle", "und"}}},
    };
    // In the second case the width fits "Die Wellenfro", but no break is marked there. Both "Wel-"
    // and "Wellen-" would fit, and the longer one is expected.
    for (const TBreakCase& c : cases) {
        const std::vector<QStringList> lines = BreakLines(c.Text, Metrics, {WidthOf(c.FirstLine)});
        EXPECT_EQ(lines, c.Expected) << c.What;
    }
}

TEST_F(Justification, TextLongerThanItsLinesGoesOnAtTheLastWidth)
{
    // Two widths are given for three lines. "drei vier" is too wide for the second, so "vier"
    // needs a third line, which reuses the last width.
    const std::vector<QStringList> lines =
        BreakLines(QStringLiteral("eins zwei drei vier"), Metrics, {WidthOf("eins zwei"), WidthOf("drei")});
    const std::vector<QStringList> expected{{"eins", "zwei"}, {"drei"}, {"vier"}};
    EXPECT_EQ(lines, expected);
}

TEST_F(Justification, JustifiedLineFillsItsSlotAndLastLineKeepsSpaces)
{
    const QStringList words{"Bereiche", "maximaler", "und", "minimaler", "Intensität."};
    const TLineSlot slot{23, 504, 107};
    // A glyph's ink does not start at its origin, so the slot's edges are compared with the ink:
    // the left bearing is added at the front, and the right bearing is taken off the advance at
    // the back. Origin 100, advance 60 and right bearing 1 put the end of the ink at 159.
    const auto inkLeft = [&](const TPlacedWord& w) { return w.Origin.x() + Metrics.leftBearing(w.Text.front()); };
    const auto inkRight = [&](const TPlacedWord& w) {
        return w.Origin.x() + Metrics.horizontalAdvance(w.Text) - Metrics.rightBearing(w.Text.back());
    };

    const std::vector<TPlacedWord> justified = PlaceLine(words, Metrics, slot, true);
    ASSERT_EQ(justified.size(), 5u);
    EXPECT_NEAR(inkLeft(justified.front()), slot.Left, 0.5);
    EXPECT_NEAR(inkRight(justified.back()), slot.Right, 0.5);
    for (const TPlacedWord& word : justified)
        EXPECT_EQ(word.Origin.y(), 107);

    // The same words and slot without justification: the left edge still has to match, but the
    // right one is left unchecked.
    const std::vector<TPlacedWord> last = PlaceLine(words, Metrics, slot, false);
    ASSERT_EQ(last.size(), 5u);
    EXPECT_NEAR(inkLeft(last.front()), slot.Left, 0.5);
    const qreal space = Metrics.horizontalAdvance(QLatin1Char(' '));
    for (std::size_t k = 1; k < last.size(); ++k) {
        // The distance between two origins less the earlier word's advance is the space between
        // them: origins 23 and 90 with an advance of 63 leave 4.
        const qreal gap = last[k].Origin.x() - last[k - 1].Origin.x() - Metrics.horizontalAdvance(last[k - 1].Text);
        EXPECT_NEAR(gap, space, 1.0) << "before " << last[k].Text.toStdString();
    }
}

}  // namespace
}  // namespace keilfeld
