// The window through Qt's accessibility interface, as a screen reader walks it: names and
// roles, the headings that label the controls, covered panels, the voltage bar's value, the
// info picture's text, and the scene's description during a run.

#include "info_picture/info_picture_text.hpp"
#include "tests/ui/form_fixture.hpp"

#include <QAccessible>
#include <QAccessibleValueInterface>

#include <map>

namespace keilfeld::testing {
namespace {

// Drives the form as a user would and reads it back through the accessibility objects that Qt
// offers to a screen reader. The helpers turn a widget into its interface, flatten the tree into a
// map by name and collect the headings that label a control. The form opens with the info panel
// over the others, so tests that need the scene uncovered click Button6 first. The test of a
// running simulation queues its actions and waits in a TUiScript, and nothing in that queue
// happens before Run.
class AccessibilityTest : public FormTest {
protected:
    // Qt keeps the interface and owns it, so callers must not delete it.
    static QAccessibleInterface* Of(QObject* object) { return QAccessible::queryAccessibleInterface(object); }

    // Every interface below root, by name (the first one of each name).
    static std::map<QString, QAccessibleInterface*> Walk(QAccessibleInterface* root)
    {
        // The walk starts with root itself, so the window's own name is in the map as well. The
        // pointers stay Qt's and are only good while the widgets live.
        std::map<QString, QAccessibleInterface*> found;
        std::vector<QAccessibleInterface*> pending{root};
        while (!pending.empty()) {
            QAccessibleInterface* node = pending.back();
            pending.pop_back();
            // emplace leaves an existing entry alone, so a repeated name keeps the node met first.
            // The stack hands out the child pushed last, so among siblings that is the later one.
            found.emplace(node->text(QAccessible::Name), node);
            for (int i = 0; i < node->childCount(); ++i)
                pending.push_back(node->child(i));
        }
        return found;
    }

    static QStringList LabelsOf(QWidget* control)
    {
        QStringList labels;
        // The flag picks out the relations in which the other object is the label of this control,
        // so headings come back and not the controls that they name.
        for (const auto& [label, relation] : Of(control)->relations(QAccessible::Label))
            labels << label->text(QAccessible::Name);
        return labels;
    }

    // Waits, without blocking the run, until the scene's description contains part.
    void WaitForDescription(TUiScript& script, const QString& part)
    {
        // The text is captured by value: the condition is checked later, while the script runs,
        // when the caller's temporary string is already gone.
        script.WaitUntil("a scene description with " + part.toStdString(),
                         [this, part] { return form->Panel1->accessibleDescription().contains(part); });
    }
};

TEST_F(AccessibilityTest, TheTreeNamesTheWindowItsPanelsAndControls)
{
    // The bar "Ablenkspannung" and its heading "Ablenkspannung im Keilfeld" are separate entries,
    // told apart by both name and role.
    const auto tree = Walk(Of(form.get()));
    const std::pair<const char*, QAccessible::Role> expected[] = {
        {"Elektronenoptisches Keilfeld nach Morvaldt und Tesker", QAccessible::Window},
        {"Szene", QAccessible::Graphic},
        {"Steuerung", QAccessible::Pane},
        {"Info", QAccessible::Pane},
        {"Das elektronenoptische Keilfeld nach Morvaldt und Tesker", QAccessible::Graphic},
        {"Zur Simulation", QAccessible::Button},
        {"Start", QAccessible::Button},
        {"Ablenkspannung", QAccessible::ScrollBar},
        {"Simulationsgeschwindigkeit", QAccessible::ScrollBar},
        {"linke Seite", QAccessible::CheckBox},
        {"Ablenkspannung im Keilfeld", QAccessible::StaticText},
        {"(relative Einheiten)", QAccessible::StaticText},
        {"Wellenfronten", QAccessible::StaticText},
    };
    for (const auto& [name, role] : expected) {
        SCOPED_TRACE(name);
        const auto found = tree.find(QString::fromUtf8(name));
        // The search result may only be dereferenced once it is known to be a real entry, so a
        // missing name ends the test here.
        ASSERT_NE(found, tree.end());
        EXPECT_EQ(found->second->role(), role);
    }
    // Nothing in the tree is an unnamed filler.
    for (const auto& [name, node] : tree)
        EXPECT_FALSE(name.isEmpty()) << "role " << node->role();
}

TEST_F(AccessibilityTest, HeadingsLabelTheControlsBeneathThem)
{
    const std::pair<QWidget*, const char*> table[] = {
        {form->ScrollBar1, "Ablenkspannung im Keilfeld"},
        {form->Edit1, "(relative Einheiten)"},
        {form->ScrollBar2, "Simulationsgeschwindigkeit"},
        {form->CheckBox1, "Wellenfronten"},
        {form->CheckBox2, "Wellenfronten"},
        {form->CheckBox3, "Wellenfronten"},
    };
    // The lists must be equal, so a second heading on a control fails just as a missing one does.
    for (const auto& [control, heading] : table)
        EXPECT_EQ(LabelsOf(control), QStringList{QString::fromUtf8(heading)}) << control->objectName().toStdString();
    // The heading is read once in the tree, though it labels both boxes.
    int wellenfronten = 0;
    // Only direct children of the panel are counted, and hidden ones are left out, since the tree
    // may hold children that are not shown.
    QAccessibleInterface* panel = Of(form->Panel2);
    for (int i = 0; i < panel->childCount(); ++i)
        wellenfronten +=
            panel->child(i)->text(QAccessible::Name) == "Wellenfronten" && !panel->child(i)->state().invisible;
    EXPECT_EQ(wellenfronten, 1);
}

TEST_F(AccessibilityTest, PanelsUnderTheInfoPanelReportThatTheyAreNotShowing)
{
    // The casts give the list one element type; without them the compiler could not deduce it from
    // the different widget classes.
    for (QWidget* covered : {static_cast<QWidget*>(form->Panel1), static_cast<QWidget*>(form->Panel2),
                             static_cast<QWidget*>(form->ScrollBar1)})
        EXPECT_TRUE(Of(covered)->state().offscreen) << covered->objectName().toStdString();
    EXPECT_FALSE(Of(form->Panel3)->state().offscreen);
    // This click closes the info panel. The same widgets must then report the opposite state, so
    // the flag follows what covers them and is not fixed at startup.
    Click(form->Button6);
    for (QWidget* uncovered : {static_cast<QWidget*>(form->Panel1), static_cast<QWidget*>(form->Panel2),
                               static_cast<QWidget*>(form->ScrollBar1)})
        EXPECT_FALSE(Of(uncovered)->state().offscreen) << uncovered->objectName().toStdString();
}

TEST_F(AccessibilityTest, VoltageBarReportsTheVoltageAsTheReadoutShowsIt)
{
    QAccessibleInterface* bar = Of(form->ScrollBar1);
    QAccessibleValueInterface* value = bar->valueInterface();
    ASSERT_NE(value, nullptr);
    // The text is rounded to one decimal, while the value stays exact at a thousandth of the
    // position: 4950 reads "5,0" but is 4.95, and 49 reads "0,0" but is 0.049.
    const std::tuple<QLocale, int, const char*, double> table[] = {
        {QLocale(QLocale::German, QLocale::Germany), 5000, "5,0", 5.0},
        {QLocale(QLocale::German, QLocale::Germany), 4950, "5,0", 4.95},
        {QLocale(QLocale::German, QLocale::Germany), 49, "0,0", 0.049},
        {QLocale::c(), 5000, "5.0", 5.0},
        {QLocale::c(), 8000, "8.0", 8.0},
    };
    for (const auto& [locale, position, text, volts] : table) {
        // The locale is set before the position, so that text written on the change follows it:
        // 5000 reads "5,0" in German and "5.0" in the C locale.
        QLocale::setDefault(locale);
        form->ScrollBar1->setValue(position);
        EXPECT_EQ(bar->text(QAccessible::Value).toStdString(), text) << position;
        EXPECT_EQ(bar->text(QAccessible::Value), form->Edit1->text());
        EXPECT_DOUBLE_EQ(value->currentValue().toDouble(), volts);
    }
    EXPECT_DOUBLE_EQ(value->minimumValue().toDouble(), 0.0);
    EXPECT_DOUBLE_EQ(value->maximumValue().toDouble(), 8.0);
    // In the same unit as the value: 0.1 stands for 100 positions of the bar, and the maximum of
    // 8.0 for position 8000.
    EXPECT_DOUBLE_EQ(value->minimumStepSize().toDouble(), 0.1);
    // A screen reader setting the value moves the bar as the user would.
    value->setCurrentValue(2.5);
    EXPECT_EQ(form->ScrollBar1->value(), 2500);
    // The new position also reaches the simulation, which holds it with the opposite sign: 2.5
    // becomes position 2500 and a field strength of -2500.
    EXPECT_EQ(form->Simulation.FieldStrength, -2500.0L);
}

TEST_F(AccessibilityTest, InfoPictureCarriesItsTextAsDescription)
{
    QAccessibleInterface* picture = nullptr;
    QAccessibleInterface* panel = Of(form->Panel3);
    for (int i = 0; i < panel->childCount(); ++i)
        if (panel->child(i)->role() == QAccessible::Graphic)
            picture = panel->child(i);
    ASSERT_NE(picture, nullptr);
    EXPECT_EQ(picture->text(QAccessible::Name), "Das elektronenoptische Keilfeld nach Morvaldt und Tesker");
    const QString text = picture->text(QAccessible::Description);
    const QStringList paragraphs = text.split("\n\n");
    // The paragraphs are separated by a blank line. The count is asserted because the checks below
    // index all three of them.
    ASSERT_EQ(paragraphs.size(), 3);
    EXPECT_TRUE(paragraphs[0].startsWith("Im Jahre 1956 übertrugen die beiden Physiker Morvaldt und Tesker"));
    EXPECT_TRUE(paragraphs[1].contains("Bereiche maximaler und minimaler Intensität"));
    EXPECT_TRUE(paragraphs[2].contains(QString::fromUtf8("20\u00a0000\u00a0V")));
    // Whole words where the picture may break them.
    EXPECT_TRUE(paragraphs[0].contains("Interferenzexperiment"));
    // U+00AD is the soft hyphen, which marks where a word may be broken. It helps to set lines in
    // a picture but has no place in text that is read aloud.
    EXPECT_FALSE(text.contains(QChar(0x00AD)));
    // Accessibility rectangles are in screen coordinates, so the picture's corner at 23, 23 in the
    // panel is mapped to the screen first.
    EXPECT_EQ(picture->rect(), QRect(form->Panel3->mapToGlobal(QPoint(23, 23)), QSize(794, 614)));
}

TEST_F(AccessibilityTest, SceneDescriptionFollowsTheRun)
{
    EXPECT_EQ(Of(form->Panel1)->role(), QAccessible::Graphic);
    TUiScript script(*form);
    // The info panel must go first, because it covers the buttons and boxes that the later steps
    // click.
    script.Then([&] { Click(form->Button6); });
    WaitForDescription(script, "Keine Simulation läuft. Ablenkspannung 5,0. Gezeichnet werden beide Hälften");
    // The pause is tied to the end of step 3000 and not to a time, so the run stops at the same
    // point on a slow machine.
    script.Then([&] { Click(form->Button1); }).AtStepEnd(3000, [&] { Click(form->Button3); });
    WaitForDescription(script, "Simulation angehalten");
    script.Then([&] {
        EXPECT_EQ(form->Panel1->accessibleDescription(),
                  QString("Simulation angehalten, %1 Wellenfronten unterwegs. Ablenkspannung 5,0. Gezeichnet "
                          "werden beide Hälften der Wellenfronten.")
                      .arg(form->RunHost.ActiveWaveFronts()));
        // By step 3000 a second wave front must be on its way. Otherwise the number in the
        // sentence above could be right without ever having changed from one.
        EXPECT_GT(form->RunHost.ActiveWaveFronts(), 1);
        // The boxes are clicked while the run is paused, so the description has to follow them
        // without a step being computed. This click takes away the left half, the next one the
        // right.
        Click(form->CheckBox1);
    });
    WaitForDescription(script, "nur die rechte Hälfte");
    script.Then([&] { Click(form->CheckBox2); });
    WaitForDescription(script, "Keine Hälfte");
    script.Then([&] {
        // The left half is switched on again before the run goes on, so the description of the
        // running simulation must name that half alone.
        Click(form->CheckBox1);
        Click(form->Button4);
    });
    WaitForDescription(script, "Simulation läuft");
    script.Then([&] { EXPECT_TRUE(form->Panel1->accessibleDescription().contains("nur die linke Hälfte")); })
        .Then([this] { form->Simulation.Stopped = true; });
    // The step before sets the stop flag directly instead of clicking a button. The description
    // has to return to its idle wording once the run has ended.
    WaitForDescription(script, "Keine Simulation läuft");
    // The queued steps run here, with the expectations inside them. An empty result means that the
    // script has nothing to report, such as a wait that was not met.
    EXPECT_EQ(script.Run(), "");
}

}  // namespace
}  // namespace keilfeld::testing
