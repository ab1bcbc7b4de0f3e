/*
 * Paints the picture with a single QPainter: ground, title, paragraphs, then the two diagrams.
 * Scale, render hints and text pen are set once on that painter; the text functions set only their
 * font and rely on the pen. For each paragraph, its frame gives line slots, the slots give the
 * widths for BreakLines, and PlaceLine turns the broken lines into word positions. Coordinates
 * stay in picture pixels, which the painter's scale maps to device pixels.
 */
#include "info_picture/info_picture.hpp"

#include "info_picture/info_picture_diagrams.hpp"
#include "info_picture/info_picture_justify.hpp"
#include "info_picture/info_picture_layout.hpp"
#include "info_picture/info_picture_text.hpp"

#include <QFontMetricsF>
#include <QPainter>

#include <algorithm>
#include <cmath>
#include <vector>

namespace keilfeld {

namespace {

using namespace info_picture;

void DrawTitle(QPainter& painter)
{
    painter.setFont(TitleFont());
    const QString title = TitleText();
    // The ink rectangle is relative to the drawing origin on the baseline, so its top is negative.
    // With ink 400 wide, left 1 and top -15, the origin becomes (196, 35).
    const QRectF ink = QFontMetricsF(painter.font()).tightBoundingRect(title);
    painter.drawText(QPointF(qRound((InfoPictureWidth - ink.width()) / 2 - ink.left()), qRound(TitleTop - ink.top())),
                     title);
}

// Line slots of a paragraph; lines past its frame (text too long) go on below it.
std::vector<TLineSlot> LineSlots(const TParagraphFrame& frame, int lineCount, qreal ascent)
{
    std::vector<TLineSlot> lineSlots;
    const int framed = frame.ColumnLines + frame.FullWidthLines;
    // Taking the larger count gives every broken line a slot; a lineCount of 0 yields just the
    // framed ones.
    for (int k = 0; k < std::max(lineCount, framed); ++k) {
        const int right = k < frame.ColumnLines ? ColumnRight : FullWidthRight;
        // Adding 1 turns the inclusive last column into an exclusive edge: the narrow column is
        // 304 - 23 = 281 wide.
        lineSlots.push_back({qreal(TextLeft), right + 1.0, frame.FirstTop + k * LinePitch + ascent});
    }
    return lineSlots;
}

void DrawParagraphs(QPainter& painter)
{
    painter.setFont(TextFont());
    const QFontMetricsF metrics(painter.font());
    // Lines are placed by where the ink of ascenders begins, not by the font's ascent.
    const qreal ascent = -metrics.tightBoundingRect(QStringLiteral("bdfhklt")).top();
    const std::array<QString, 3> texts = ParagraphTexts();
    for (std::size_t p = 0; p < texts.size(); ++p) {
        const TParagraphFrame& frame = ParagraphFrames[p];
        std::vector<qreal> widths;
        for (const TLineSlot& slot : LineSlots(frame, 0, ascent))
            widths.push_back(slot.Right - slot.Left);
        const std::vector<QStringList> lines = BreakLines(texts[p], metrics, widths);
        const std::vector<TLineSlot> lineSlots = LineSlots(frame, int(lines.size()), ascent);
        for (std::size_t k = 0; k < lines.size(); ++k) {
            const bool justify = k + 1 < lines.size();
            for (const TPlacedWord& word : PlaceLine(lines[k], metrics, lineSlots[k], justify))
                painter.drawText(word.Origin, word.Text);
        }
    }
}

}  // namespace

QImage RenderInfoPicture(double scale)
{
    QImage image(int(std::lround(InfoPictureWidth * scale)), int(std::lround(InfoPictureHeight * scale)),
                 QImage::Format_RGB32);
    image.fill(QColor::fromRgb(GroundColor));
    {
        // The inner block destroys the painter, which ends painting on the image before it is
        // converted.
        QPainter painter(&image);
        if (scale != 1.0)
            painter.scale(scale, scale);
        painter.setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing);
        painter.setPen(QColor::fromRgb(TextColor));
        DrawTitle(painter);
        DrawParagraphs(painter);
        DrawOpticalDiagram(painter);
        DrawElectronDiagram(painter);
    }
    return image.convertToFormat(QImage::Format_RGB888);
}

}  // namespace keilfeld
