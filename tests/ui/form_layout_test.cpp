// The window as the user first meets it: geometry, colours, captions, states, order.

#include "tests/ui/form_fixture.hpp"

#include <QScrollBar>

namespace keilfeld::testing {
namespace {

using FormLayoutTest = FormTest;

// One row of the expected layout. Name is the Qt object name used for the lookup, and Bounds is
// relative to the control's parent panel, not to the window.
struct TExpectedControl {
    const char* Name;
    QRect Bounds;
    // Stays empty for a control that is neither a button nor a line edit, such as the scroll bars.
    const char* Text;
    bool Visible;
};

// Reads the window before any click, while the info panel still lies over the control panel; being
// covered changes neither a widget's geometry nor its visibility flag.
TEST_F(FormLayoutTest, ControlsSitWhereTheLayoutPutsThem)
{
    // Button4 and Button3 share one rectangle, so just one of the two may be visible at a time; at
    // the start it is "Pause".
    const TExpectedControl expected[] = {
        {"Button1", {54, 520, 133, 25}, "Start", true},
        {"Button4", {54, 560, 133, 25}, "Weiter", false},
        {"Button3", {54, 560, 133, 25}, "Pause", true},
        {"Button7", {54, 676, 133, 25}, "Vorlauf", true},
        {"ScrollBar1", {28, 120, 137, 12}, "", true},
        {"Edit1", {176, 113, 33, 22}, "5,0", true},
        {"Ende", {54, 640, 133, 25}, "Ende", true},
        {"Button5", {56, 600, 133, 25}, "Info", true},
        {"ScrollBar2", {37, 280, 150, 12}, "", true},
        {"CheckBox1", {56, 400, 97, 17}, "linke Seite", true},
        {"CheckBox2", {56, 424, 97, 17}, "rechte Seite", true},
        {"CheckBox3", {56, 448, 160, 17}, "Intensität am Schirm", true},
        {"CheckBox6", {56, 48, 160, 17}, "Lineal", true},
        {"CheckBox7", {56, 164, 160, 17}, "Messreihe", true},
        {"Button6", {344, 662, 153, 27}, "Zur Simulation", true},
    };
    for (const TExpectedControl& e : expected) {
        SCOPED_TRACE(e.Name);
        auto* widget = form->findChild<QWidget*>(e.Name);
        // An assertion, because the lines below dereference the pointer; a missing name ends the
        // whole test, not just its row.
        ASSERT_NE(widget, nullptr);
        EXPECT_EQ(widget->geometry(), e.Bounds);
        // Asked relative to the parent, so the answer does not depend on whether the panel itself
        // is shown.
        EXPECT_EQ(widget->isVisibleTo(widget->parentWidget()), e.Visible);
        EXPECT_TRUE(widget->isEnabled());
        QString text;
        // Check boxes are abstract buttons too, so this cast also reads their captions.
        if (auto* button = qobject_cast<QAbstractButton*>(widget))
            text = button->text();
        if (auto* edit = qobject_cast<QLineEdit*>(widget))
            text = edit->text();
        EXPECT_EQ(text.toStdString(), e.Text);
        EXPECT_FALSE(widget->accessibleName().isEmpty());
    }
    // Geometry alone does not tell which panel holds a control, so the parents are checked for one
    // control of each panel.
    EXPECT_EQ(form->Button6->parentWidget(), form->Panel3);
    EXPECT_EQ(form->Button1->parentWidget(), form->Panel2);
}

TEST_F(FormLayoutTest, BarsAndBoxesStartAtTheirStoredValues)
{
    // Each row holds the bar, its minimum, maximum, starting position and single step.
    // ScrollBar1's 5000 appears below as a field strength of -5000: the sign is turned.
    const std::tuple<QScrollBar*, int, int, int, int> bars[] = {
        {form->ScrollBar1, 0, 8000, 5000, 100},
        {form->ScrollBar2, 1, 40, 20, 1},
    };
    for (const auto& [bar, min, max, position, small] : bars) {
        EXPECT_EQ(bar->orientation(), Qt::Horizontal);
        EXPECT_EQ(bar->minimum(), min);
        EXPECT_EQ(bar->maximum(), max);
        EXPECT_EQ(bar->value(), position);
        EXPECT_EQ(bar->singleStep(), small);
    }
    EXPECT_TRUE(form->CheckBox1->isChecked());
    EXPECT_TRUE(form->CheckBox2->isChecked());
    EXPECT_FALSE(form->CheckBox3->isChecked());
    // The activation filled the readout and the field; the sign labels kept their captions.
    EXPECT_EQ(form->Simulation.FieldStrength, -5000.0L);
    EXPECT_EQ(form->SignCaption(&TSceneLayout::Label1), "+");
    EXPECT_EQ(form->SignCaption(&TSceneLayout::Label2), "-");
    EXPECT_EQ(form->SignCaption(&TSceneLayout::Label4), "-");
}

TEST_F(FormLayoutTest, InfoPanelCoversTheOthersAtStart)
{
    EXPECT_EQ(form->windowTitle(), "Elektronenoptisches Keilfeld nach Morvaldt und Tesker");
    EXPECT_EQ(form->palette().color(QPalette::Window), QColor(93, 93, 93));
    // Panel1 ends at 8 + 600 = 608, where Panel2 begins, and Panel2 ends at 608 + 241 = 849, as
    // Panel3 does with 8 + 841. Panel3 is also three pixels taller than the two it covers.
    const std::tuple<QWidget*, QRect> panels[] = {
        {form->Panel1, {8, 0, 600, 710}},
        {form->Panel2, {608, 0, 241, 710}},
        {form->Panel3, {8, 0, 841, 713}},
    };
    for (const auto& [panel, bounds] : panels)
        EXPECT_EQ(panel->geometry(), bounds);
    EXPECT_TRUE(form->Panel3->isVisible());
    // Whatever point of the scene or control panel one looks at, the info panel is on top.
    for (QPoint p : {QPoint(10, 5), QPoint(300, 400), QPoint(700, 530), QPoint(848, 712)}) {
        // childAt gives the innermost visible child, which may be a control on the panel, hence
        // the parent test below. The point (848, 712) is Panel3's last pixel.
        QWidget* top = form->childAt(p);
        ASSERT_NE(top, nullptr);
        EXPECT_TRUE(top == form->Panel3 || top->parentWidget() == form->Panel3) << p.x() << "," << p.y();
    }
    EXPECT_EQ(form->childAt(QPoint(849, 100)), nullptr);  // the window colour beyond the panels
    EXPECT_EQ(form->Panel2->Color(), RGBColor(45, 0, 45));
    EXPECT_EQ(form->Panel3->Color(), RGBColor(60, 0, 60));
}

TEST_F(FormLayoutTest, FocusStartsOnTheInfoPanelThenTabFollowsTheStoredOrder)
{
    EXPECT_EQ(QApplication::focusWidget(), form->Button6);
    // Space presses the focused button, which closes the info panel and hands the focus to
    // Button1, the starting point of the tab round.
    QTest::keyClick(form->Button6, Qt::Key_Space);
    EXPECT_EQ(QApplication::focusWidget(), form->Button1);
    // "Helle Darstellung" heads the control panel; the face-on screen's controls are hidden.
    const char* order[] = {"Button3",   "Button7",    "ScrollBar1", "Edit1",     "Ende",
                           "Button5",   "ScrollBar2", "CheckBox1",  "CheckBox2", "CheckBox3",
                           "CheckBox5", "CheckBox6",  "CheckBox7",  "CheckBox4", "Button1"};
    // Each Tab goes to the widget the previous one reached, so one wrong stop shifts the rest.
    // Ending on Button1 proves that the round closes; Button4 is absent because Tab skips hidden
    // widgets.
    for (const char* name : order) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        ASSERT_NE(QApplication::focusWidget(), nullptr);
        EXPECT_EQ(QApplication::focusWidget()->objectName().toStdString(), name);
    }
}

}  // namespace
}  // namespace keilfeld::testing
