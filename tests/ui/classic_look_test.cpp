// The controls as they reach a real screen: ticks that stand out from their box, disabled
// controls drawn greyed, a focus ring on every control that takes the focus, and the same
// pixels whatever style and palette the desktop gave the application.

#include "tests/ui/form_fixture.hpp"
#include "ui/classic_style.hpp"

#include <QScreen>
#include <QStyleFactory>
#include <QStyleOptionButton>

#include <cmath>
#include <functional>

namespace keilfeld::testing {
namespace {

// WCAG's relative luminance and contrast ratio.
double Luminance(QRgb colour)
{
    const auto linear = [](int value) {
        const double s = value / 255.0;
        return s <= 0.03928 ? s / 12.92 : std::pow((s + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * linear(qRed(colour)) + 0.7152 * linear(qGreen(colour)) + 0.0722 * linear(qBlue(colour));
}

double Contrast(QRgb a, QRgb b)
{
    const double la = Luminance(a), lb = Luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

// Pixels inside area (all of the images when empty) where a and b differ by at least ratio.
int Changed(const QImage& a, const QImage& b, double ratio, QRect area = {})
{
    if (area.isEmpty())
        area = a.rect();
    int count = 0;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            count += Contrast(a.pixel(x, y), b.pixel(x, y)) >= ratio;
    return count;
}

int Count(const QImage& image, QRect area, const std::function<bool(QRgb)>& test)
{
    int count = 0;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            count += test(image.pixel(x, y));
    return count;
}

bool Black(QRgb c) { return qRed(c) < 40 && qGreen(c) < 40 && qBlue(c) < 40; }
bool White(QRgb c) { return (c & 0xFFFFFF) == 0xFFFFFF; }
bool GreyedText(QRgb c) { return (c & 0xFFFFFF) == 0x808080; }

// What the screen shows of widget, once what is pending has been painted.
QImage Screenshot(QWidget* widget)
{
    QCoreApplication::processEvents();
    QTest::qWait(80);
    const QPoint at = widget->mapTo(widget->window(), QPoint(0, 0));
    return widget->screen()
        ->grabWindow(widget->window()->winId(), at.x(), at.y(), widget->width(), widget->height())
        .toImage()
        .convertToFormat(QImage::Format_RGB32);
}

class ClassicLookTest : public FormTest {
protected:
    void HideInfo() { Click(form->Button6); }
};

TEST_F(ClassicLookTest, TicksStandOutFromTheirBoxes)
{
    HideInfo();
    for (QCheckBox* box : {form->CheckBox1, form->CheckBox2}) {
        SCOPED_TRACE(box->text().toStdString());
        QStyleOptionButton option;
        option.initFrom(box);
        const QRect tickArea = box->style()->subElementRect(QStyle::SE_CheckBoxIndicator, &option, box);
        ASSERT_TRUE(box->isChecked());
        const QImage checked = Screenshot(box);
        Click(box);
        const QImage unchecked = Screenshot(box);
        // A tick is a stroke of a dozen pixels or more, each at least 4.5:1 against the box.
        EXPECT_GE(Changed(checked, unchecked, 4.5, tickArea), 12);
        Click(box);
    }
}

TEST_F(ClassicLookTest, DisabledWeiterIsGreyed)
{
    HideInfo();
    Click(form->Button3);
    form->Button1->setFocus();  // the ring stays off "Weiter"
    const QImage enabled = Screenshot(form->Button4);
    form->ScrollBar2->setValue(21);
    ASSERT_FALSE(form->Button4->isEnabled());
    const QImage disabled = Screenshot(form->Button4);
    const QRect face = form->Button4->rect().adjusted(4, 4, -4, -4);
    EXPECT_GE(Changed(enabled, disabled, 1.5, face), 40);
    EXPECT_GE(Count(enabled, face, Black), 40) << "black caption";
    EXPECT_EQ(Count(disabled, face, Black), 0) << "no black left in the caption";
    EXPECT_GE(Count(disabled, face, GreyedText), 40) << "grey caption";
    EXPECT_GE(Count(disabled, face, White), 20) << "etched in white";
}

TEST_F(ClassicLookTest, DisabledScrollBarsHaveGreyedArrowsAndAFlatThumb)
{
    HideInfo();
    form->Button1->setFocus();
    for (TScrollBar* bar : {form->ScrollBar1, form->ScrollBar2}) {
        SCOPED_TRACE(bar->objectName().toStdString());
        const QImage enabled = Screenshot(bar);
        bar->setEnabled(false);
        const QImage disabled = Screenshot(bar);
        bar->setEnabled(true);
        EXPECT_GE(Changed(enabled, disabled, 1.5), 30);
        for (const QStyle::SubControl arrow : {QStyle::SC_ScrollBarSubLine, QStyle::SC_ScrollBarAddLine}) {
            const QRect inside = BarPart(bar, arrow).adjusted(2, 2, -2, -2);
            EXPECT_GE(Count(enabled, inside, Black), 4) << "black arrow";
            EXPECT_EQ(Count(disabled, inside, Black), 0) << "greyed arrow";
            EXPECT_GE(Count(disabled, inside, GreyedText), 4) << "greyed arrow";
        }
        const QRect thumb = BarPart(bar, QStyle::SC_ScrollBarSlider);
        EXPECT_GE(Count(enabled, thumb, White), 4) << "raised thumb";
        EXPECT_EQ(Count(disabled, thumb, White), 0) << "flat thumb";
    }
}

// Length of the first run of pixels that changed with at least 3:1 contrast, met going
// from `from` in steps of `step`.
int FirstChangedRun(const QImage& before, const QImage& after, QPoint from, QPoint step)
{
    QPoint p = from;
    while (before.rect().contains(p) && Contrast(before.pixel(p), after.pixel(p)) < 3)
        p += step;
    int run = 0;
    for (; before.rect().contains(p) && Contrast(before.pixel(p), after.pixel(p)) >= 3; p += step)
        ++run;
    return run;
}

TEST_F(ClassicLookTest, EveryControlThatTakesTheFocusShowsARing)
{
    struct TFocusCase {
        const char* Name;
        std::function<void()> Arrange;
    };
    const TFocusCase cases[] = {
        {"Button6", [] {}},
        {"Button1", [&] { HideInfo(); }},
        {"Button3", [] {}},
        {"ScrollBar1", [] {}},
        {"Edit1", [] {}},
        {"Ende", [] {}},
        {"Button5", [] {}},
        {"ScrollBar2", [] {}},
        {"CheckBox1", [] {}},
        {"CheckBox2", [] {}},
        {"Button4", [&] { Click(form->Button3); }},
    };
    for (const TFocusCase& c : cases) {
        SCOPED_TRACE(c.Name);
        c.Arrange();
        auto* control = form->findChild<QWidget*>(c.Name);
        // Nothing beneath the info panel takes the focus while it is shown: its button loses it.
        if (control == form->Button6)
            control->clearFocus();
        else
            (control == form->Ende ? form->Button5 : form->Ende)->setFocus();
        const QImage before = Screenshot(control);
        control->setFocus(Qt::OtherFocusReason);
        const QImage after = Screenshot(control);
        const int w = before.width(), h = before.height();
        // A closed ring: met from every side, at least 2 px wide.
        EXPECT_GE(FirstChangedRun(before, after, {w / 2, 0}, {0, 1}), 2) << "top";
        EXPECT_GE(FirstChangedRun(before, after, {w / 2, h - 1}, {0, -1}), 2) << "bottom";
        EXPECT_GE(FirstChangedRun(before, after, {0, h / 2}, {1, 0}), 2) << "left";
        EXPECT_GE(FirstChangedRun(before, after, {w - 1, h / 2}, {-1, 0}), 2) << "right";
    }
}

TEST_F(ClassicLookTest, TheCheckBoxCaptionsFit)
{
    for (QCheckBox* box : {form->CheckBox1, form->CheckBox2}) {
        QStyleOptionButton option;
        option.initFrom(box);
        const QRect text = box->style()->subElementRect(QStyle::SE_CheckBoxContents, &option, box);
        EXPECT_GE(text.width(), box->fontMetrics().horizontalAdvance(box->text())) << box->text().toStdString();
    }
}

// The control panel and the info panel's button in a few states, as the screen shows them.
std::vector<QImage> Screenshots(TForm1& form, const std::function<void(QWidget*)>& click)
{
    std::vector<QImage> shots;
    form.Button6->setFocus();
    shots.push_back(Screenshot(form.Button6));
    click(form.Button6);
    form.Button1->setFocus();
    shots.push_back(Screenshot(form.Panel2));  // idle
    click(form.Button3);
    shots.push_back(Screenshot(form.Panel2));  // paused, the focus on "Weiter"
    click(form.Button4);
    form.ScrollBar2->setFocus();
    shots.push_back(Screenshot(form.Panel2));  // the voltage bar disabled
    click(form.CheckBox2);
    form.ScrollBar2->setValue(30);
    click(form.Button3);
    shots.push_back(Screenshot(form.Panel2));  // paused with "Weiter" disabled, one box clear
    return shots;
}

TEST_F(ClassicLookTest, DarkDesktopThemeChangesNoPixel)
{
    const auto click = [this](QWidget* w) { Click(w); };
    const std::vector<QImage> plain = Screenshots(*form, click);
    form.reset();

    // What a dark desktop theme or a style chosen in the environment does to the application.
    QApplication::setStyle(QStyleFactory::create("Fusion"));
    QPalette dark(QColor(53, 53, 53), QColor(35, 35, 35));
    dark.setColor(QPalette::WindowText, Qt::white);
    dark.setColor(QPalette::Text, Qt::white);
    dark.setColor(QPalette::ButtonText, Qt::white);
    dark.setColor(QPalette::Base, QColor(25, 25, 25));
    dark.setColor(QPalette::Highlight, QColor(42, 130, 218));
    QApplication::setPalette(dark);
    form = std::make_unique<TForm1>();
    form->show();
    form->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
    const std::vector<QImage> themed = Screenshots(*form, click);

    ASSERT_EQ(themed.size(), plain.size());
    for (std::size_t i = 0; i < plain.size(); ++i)
        EXPECT_EQ(Changed(plain[i], themed[i], 1.0001), 0) << "screenshot " << i;
}

}  // namespace
}  // namespace keilfeld::testing
