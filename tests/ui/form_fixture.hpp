#pragma once
// The window tests' fixture: a fresh window, with what the tests look at and click.

#include "form.hpp"
#include "panel.hpp"
#include "run_control.hpp"
#include "scene_panel.hpp"
#include "scroll_bar.hpp"
#include "shown_form_test.hpp"
#include "ui_script.hpp"

#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>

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
};

}  // namespace keilfeld::testing
