#pragma once
// Justified text with hyphenation: words are broken only where the text marks it (a soft
// hyphen U+00AD, or after a hard hyphen), every line but the last is spread to fill its
// width exactly, and the last line keeps normal spaces.

#include <QFontMetricsF>
#include <QPointF>
#include <QString>
#include <QStringList>

#include <vector>

namespace keilfeld::info_picture {

inline constexpr QChar SoftHyphen{0x00AD};

// Breaks text into lines, the n-th at most widths[n] wide (the last width serves for any
// further lines, so text that does not fit shows as extra lines). Each line is the list of
// its words as drawn: without soft hyphens, a word broken at one ending in '-'.
std::vector<QStringList> BreakLines(const QString& text, const QFontMetricsF& metrics,
                                    const std::vector<qreal>& widths);

// Where one line's ink goes: from Left to Right (pixel edges, Right exclusive).
struct TLineSlot {
    qreal Left;
    qreal Right;
    qreal Baseline;
};

struct TPlacedWord {
    QString Text;
    QPointF Origin;  // on the baseline, in whole pixels
};

// Places the words of one line: a justified line's first ink starts at Left and its last
// ends at Right, with the spare room shared out among the gaps; a last line (or a line of
// one word) starts at Left with normal spaces.
std::vector<TPlacedWord> PlaceLine(const QStringList& words, const QFontMetricsF& metrics, const TLineSlot& slot,
                                   bool justify);

}  // namespace keilfeld::info_picture
