#pragma once
// The window tests' fixture: a fresh window, with what the tests look at and click.

#include "tests/support/shown_form_test.hpp"
#include "tests/support/ui_script.hpp"
#include "ui/form.hpp"
#include "ui/panel.hpp"
#include "ui/scene_panel.hpp"
#include "ui/scroll_bar.hpp"

#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QStyle>
#include <QStyleOptionSlider>

namespace keilfeld::testing {

class FormTest : public ShownFormTest<TForm1> {
protected:
    // Silver pixels in the paint box: what the run has drawn since the last repaint.
    int SilverPixels() const
    {
        const QImage& image = form->Panel1->Surface().Image();
        int count = 0;
        for (int y = 0; y < TSceneSurface::PaintBoxRect.height(); ++y)
            for (int x = 0; x < TSceneSurface::PaintBoxRect.width(); ++x)
                count += image.pixel(x, y) == ToRgb32(clSilver);
        return count;
    }

    void Click(QWidget* widget) { QTest::mouseClick(widget, Qt::LeftButton); }

    // The style's view of bar at its position now.
    static QStyleOptionSlider BarOption(const QScrollBar* bar)
    {
        QStyleOptionSlider option;
        option.initFrom(bar);
        option.orientation = Qt::Horizontal;
        option.minimum = bar->minimum();
        option.maximum = bar->maximum();
        option.sliderPosition = option.sliderValue = bar->value();
        option.singleStep = bar->singleStep();
        option.pageStep = bar->pageStep();
        return option;
    }

    // Where the style puts part of bar (an arrow, the track either side of the thumb, the
    // thumb), in the bar's coordinates.
    static QRect BarPart(const QScrollBar* bar, QStyle::SubControl part)
    {
        const QStyleOptionSlider option = BarOption(bar);
        return bar->style()->subControlRect(QStyle::CC_ScrollBar, &option, part, bar);
    }
};

}  // namespace keilfeld::testing
