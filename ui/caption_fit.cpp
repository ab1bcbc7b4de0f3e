/*
 * Scales a control's font and, for a button, lowers it a pixel at a time until the style's content
 * rectangle holds the caption.
 */
#include "ui/caption_fit.hpp"

#include <QAbstractButton>
#include <QCheckBox>
#include <QFontMetrics>
#include <QStyle>
#include <QStyleOptionButton>

#include <algorithm>

namespace keilfeld {

bool CaptionFits(const QAbstractButton& button)
{
    QStyleOptionButton option;
    option.initFrom(&button);
    option.text = button.text();
    const bool box = qobject_cast<const QCheckBox*>(&button) != nullptr;
    const QRect room = button.style()->subElementRect(box ? QStyle::SE_CheckBoxContents : QStyle::SE_PushButtonContents,
                                                      &option, &button);
    // QRect::right() is the last column inside, so ink over columns 0 to 49 gives 49 and needs 50
    // pixels.
    const QFontMetrics metrics(button.font());
    // Ink may reach past the advance (an italic, a wide last glyph), and the advance past the ink.
    const int reach =
        std::max(metrics.horizontalAdvance(button.text()), metrics.boundingRect(button.text()).right() + 1);
    return reach <= room.width() && metrics.ascent() + metrics.descent() <= room.height();
}

void SetZoomedFont(QWidget* control, const TFontSpec& font, double zoom)
{
    QFont zoomed = ToQFont(font, zoom);
    control->setFont(zoomed);
    const auto* button = qobject_cast<const QAbstractButton*>(control);
    if (!button || button->text().isEmpty())
        return;
    // The room is measured anew at each size, since the style may size its indicator by the font.
    // At 1 pixel the loop ends even if the caption still does not fit.
    while (!CaptionFits(*button) && zoomed.pixelSize() > 1) {
        zoomed.setPixelSize(zoomed.pixelSize() - 1);
        control->setFont(zoomed);
    }
}

}  // namespace keilfeld
