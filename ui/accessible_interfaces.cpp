/*
 * Gives chosen widgets their own accessibility interface, picked by object name, and answers Qt's
 * queries to it. The factory returns a value-carrying interface for the voltage bar, a plainer one
 * for the names in the role table, and null otherwise, which leaves the widget to Qt's defaults.
 * Both kinds consult the geometry walk at the end for their state. Installation has to follow the
 * naming of the widgets, because the factory and the dropping of earlier interfaces both match on
 * names.
 */
#include "ui/accessible_interfaces.hpp"

#include "ui/locale_readout.hpp"

#include <QAccessibleValueInterface>
#include <QAccessibleWidget>
#include <QScrollBar>

#include <cmath>

namespace keilfeld {

namespace {

// The voltage bar counts thousandths of the voltage it sets.
constexpr double PositionsPerVoltageUnit = 1000.0;

struct TAccessibleRole {
    const char* ObjectName;
    QAccessible::Role Role;
};

// A widget renamed without its entry here loses the role given to it.
const TAccessibleRole accessibleRoles[] = {
    {"Form1", QAccessible::Window}, {"Panel1", QAccessible::Graphic}, {"Panel2", QAccessible::Pane},
    {"Panel3", QAccessible::Pane},  {"Image1", QAccessible::Graphic},
};

class TCoverableInterface : public QAccessibleWidget {
public:
    using QAccessibleWidget::QAccessibleWidget;

    QAccessible::State state() const override
    {
        QAccessible::State state = QAccessibleWidget::state();
        if (CoveredBySibling(widget()))
            state.offscreen = true;
        return state;
    }
};

class TVoltageBarInterface : public TCoverableInterface, public QAccessibleValueInterface {
public:
    explicit TVoltageBarInterface(QScrollBar* bar) : TCoverableInterface(bar, QAccessible::ScrollBar) {}

    void* interface_cast(QAccessible::InterfaceType type) override
    {
        // The cast adjusts the pointer to the second base class; plain this as void* would hand Qt
        // the address of a different subobject.
        if (type == QAccessible::ValueInterface)
            return static_cast<QAccessibleValueInterface*>(this);
        return TCoverableInterface::interface_cast(type);
    }

    QString text(QAccessible::Text type) const override
    {
        if (type == QAccessible::Value)
            return LocaleVoltageReadout(Bar()->value());
        return TCoverableInterface::text(type);
    }

    QVariant currentValue() const override { return Bar()->value() / PositionsPerVoltageUnit; }
    void setCurrentValue(const QVariant& value) override
    {
        // A disabled bar refuses the change. 5.0 becomes position 5000, and rounding keeps a
        // product just below a whole number from losing a position.
        if (Bar()->isEnabled())
            Bar()->setValue(static_cast<int>(std::lround(value.toDouble() * PositionsPerVoltageUnit)));
    }
    QVariant maximumValue() const override { return Bar()->maximum() / PositionsPerVoltageUnit; }
    QVariant minimumValue() const override { return Bar()->minimum() / PositionsPerVoltageUnit; }
    QVariant minimumStepSize() const override { return Bar()->singleStep() / PositionsPerVoltageUnit; }

private:
    QScrollBar* Bar() const { return static_cast<QScrollBar*>(widget()); }
};

bool IsVoltageBar(const QWidget& widget)
{
    return qobject_cast<const QScrollBar*>(&widget) && widget.objectName() == QLatin1String("ScrollBar1");
}

const TAccessibleRole* RoleEntry(const QWidget& widget)
{
    for (const TAccessibleRole& entry : accessibleRoles)
        if (widget.objectName() == QLatin1String(entry.ObjectName))
            return &entry;
    return nullptr;
}

bool CreatesOwnInterface(const QWidget& widget) { return IsVoltageBar(widget) || RoleEntry(widget); }

QAccessibleInterface* CreateInterface(const QString&, QObject* object)
{
    if (!object || !object->isWidgetType())
        return nullptr;
    auto* widget = static_cast<QWidget*>(object);
    if (IsVoltageBar(*widget))
        return new TVoltageBarInterface(static_cast<QScrollBar*>(widget));
    if (const TAccessibleRole* entry = RoleEntry(*widget))
        return new TCoverableInterface(widget, entry->Role);
    return nullptr;
}

}  // namespace

void InstallAccessibleInterfaces(QWidget& window)
{
    static const bool installed = (QAccessible::installFactory(CreateInterface), true);
    (void)installed;
    // Qt may have made an interface for a widget while it was being built, before it had
    // its name; such an interface is dropped, so the next query comes here.
    QList<QWidget*> widgets = window.findChildren<QWidget*>();
    // findChildren leaves out the window itself, which has a role too.
    widgets.prepend(&window);
    for (QWidget* widget : widgets) {
        // The query creates an interface where none exists yet; for a matched widget it is dropped
        // at once and built again on demand.
        QAccessibleInterface* made = QAccessible::queryAccessibleInterface(widget);
        if (made && CreatesOwnInterface(*widget))
            QAccessible::deleteAccessibleInterface(QAccessible::uniqueId(made));
    }
}

// Climbs from widget towards its window, comparing rectangles at each level in the shared parent's
// coordinates, so a covered ancestor counts too. One sibling has to contain the whole rectangle:
// two that cover half each give false. Null and a window also give false, and stopping at a window
// keeps parentWidget() non-null inside the loop.
bool CoveredBySibling(const QWidget* widget)
{
    for (; widget && !widget->isWindow(); widget = widget->parentWidget()) {
        bool above = false;  // siblings are listed from the lowest up
        for (const QObject* child : widget->parentWidget()->children()) {
            const auto* sibling = qobject_cast<const QWidget*>(child);
            if (sibling == widget)
                above = true;
            else if (above && sibling && sibling->isVisible() && sibling->geometry().contains(widget->geometry()))
                return true;
        }
    }
    return false;
}

}  // namespace keilfeld
