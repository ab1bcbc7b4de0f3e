/*
 * Sets text in two steps that share one measure, the ink width. BreakLines fills lines greedily
 * from a queue of words, breaking a word at a marked place when it does not fit whole; PlaceLine
 * then gives the words of one line their origins. Both need the same metrics, or lines that were
 * measured to fit would be placed with wrong gaps.
 */
#include "info_picture/info_picture_justify.hpp"

#include <algorithm>
#include <deque>

namespace keilfeld::info_picture {

namespace {

// The word is taken by value, so the caller's copy keeps its marks for later breaks.
QString Shown(QString word) { return word.remove(SoftHyphen); }

// Ink extent of words set with normal spaces: from the first glyph's ink to the last's.
qreal InkWidth(const QStringList& words, const QFontMetricsF& metrics)
{
    if (words.isEmpty())
        return 0;
    qreal advance = metrics.horizontalAdvance(QLatin1Char(' ')) * (words.size() - 1);
    for (const QString& word : words)
        advance += metrics.horizontalAdvance(word);
    // Bearings are the blank margins beside a glyph's ink, so the outer two are taken off. The
    // words must not be empty, as their first and last characters are read.
    return advance - metrics.leftBearing(words.front().front()) - metrics.rightBearing(words.back().back());
}

struct TSplit {
    QString Head;  // as drawn, ending in '-'
    QString Rest;  // still marked
};

// The places where word may be broken, longest head first.
std::vector<TSplit> Splits(const QString& word)
{
    std::vector<TSplit> splits;
    // The bounds leave at least one character on each side of the break. The signed index lets
    // words of one character skip the loop.
    for (qsizetype i = word.size() - 2; i >= 1; --i) {
        if (word[i] == SoftHyphen)
            splits.push_back({Shown(word.left(i)) + QLatin1Char('-'), word.mid(i + 1)});
        else if (word[i] == QLatin1Char('-'))
            splits.push_back({Shown(word.left(i + 1)), word.mid(i + 1)});
    }
    return splits;
}

}  // namespace

std::vector<QStringList> BreakLines(const QString& text, const QFontMetricsF& metrics, const std::vector<qreal>& widths)
{
    const QStringList split = text.split(QLatin1Char(' '), Qt::SkipEmptyParts);
    std::deque<QString> pending(split.begin(), split.end());
    std::vector<QStringList> lines;
    while (!pending.empty()) {
        // The number of finished lines is the index of the current one. With widths 281, 281, 752,
        // the fifth line gets 752.
        const qreal width = widths.empty() ? 0 : widths[std::min(lines.size(), widths.size() - 1)];
        QStringList line;
        while (!pending.empty()) {
            QStringList candidate = line;
            candidate.append(Shown(pending.front()));
            if (InkWidth(candidate, metrics) <= width) {
                line = candidate;
                pending.pop_front();
                continue;
            }
            // Heads come longest first, so the first that fits fills the line best. The rest stays
            // at the front of the queue with its marks and opens the next line, where it may be
            // broken again.
            for (const TSplit& split : Splits(pending.front())) {
                candidate.back() = split.Head;
                if (InkWidth(candidate, metrics) <= width) {
                    line = candidate;
                    pending.front() = split.Rest;
                    break;
                }
            }
            break;
        }
        if (line.isEmpty()) {
            // Wider than the line even at its first break: it stands alone and overhangs.
            line.append(Shown(pending.front()));
            pending.pop_front();
        }
        lines.push_back(line);
    }
    return lines;
}

std::vector<TPlacedWord> PlaceLine(const QStringList& words, const QFontMetricsF& metrics, const TLineSlot& slot,
                                   bool justify)
{
    std::vector<TPlacedWord> placed;
    if (words.isEmpty())
        return placed;
    const qreal first = slot.Left - metrics.leftBearing(words.front().front());
    qreal gap = metrics.horizontalAdvance(QLatin1Char(' '));
    if (justify && words.size() > 1) {
        const QString& lastWord = words.back();
        const qreal lastOrigin =
            slot.Right - (metrics.horizontalAdvance(lastWord) - metrics.rightBearing(lastWord.back()));
        qreal advances = 0;
        for (qsizetype k = 0; k + 1 < words.size(); ++k)
            advances += metrics.horizontalAdvance(words[k]);
        // For a slot from 23 to 304, zero bearings and advances of 80, 90 and 100, the last origin
        // is 204 and the gap (204 - 23 - 170) / 2 = 5.5.
        gap = (lastOrigin - first - advances) / (words.size() - 1);
    }
    qreal x = first;
    for (const QString& word : words) {
        // Only the stored point is rounded; x keeps its fraction, so rounding errors do not add up
        // along the line.
        placed.push_back({word, QPointF(qRound(x), qRound(slot.Baseline))});
        x += metrics.horizontalAdvance(word) + gap;
    }
    return placed;
}

}  // namespace keilfeld::info_picture
