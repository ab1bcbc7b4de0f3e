#include "ui/form_accessibility.hpp"

#include "info_picture/info_picture.hpp"
#include "info_picture/info_picture_justify.hpp"
#include "info_picture/info_picture_text.hpp"
#include "scene/session_texts.hpp"
#include "simulation/wave_fronts.hpp"
#include "ui/accessible_interfaces.hpp"
#include "ui/form.hpp"
#include "ui/form_layout.hpp"
#include "ui/locale_readout.hpp"
#include "ui/panel.hpp"
#include "ui/scene_panel.hpp"

#include <QAccessible>
#include <QCheckBox>
#include <QEvent>
#include <QLabel>
#include <QPointer>
#include <QTimer>

#include <set>
#include <stdexcept>
#include <string>

namespace keilfeld {

namespace {

// A screen reader hears of a changed scene at most twice a second.
constexpr int SceneDescriptionIntervalMs = 500;
constexpr const char* SceneDescriptionClockName = "SceneDescriptionClock";

// A painted heading's place in the accessibility tree: its text, and the control it labels.
// The panel paints the heading itself, so this paints nothing.
class TPaintedCaption : public QLabel {
public:
    TPaintedCaption(const TLabelSpec& painted, QWidget* panel) : QLabel(painted.Caption, panel)
    {
        setObjectName(painted.Name);
        setAttribute(Qt::WA_TransparentForMouseEvents);
    }

protected:
    void paintEvent(QPaintEvent*) override {}
};

struct TCaptionBinding {
    const char* Label;
    const char* Control;
};

// Each heading labels the controls beneath it, down to the next heading.
const TCaptionBinding captionBindings[] = {
    {"Label3", "ScrollBar1"}, {"Label11", "Edit1"},    {"Label5", "ScrollBar2"}, {"Label8", "CheckBox1"},
    {"Label8", "CheckBox2"},  {"Label8", "CheckBox3"}, {"Label8", "CheckBox5"},
};

const TLabelSpec& ControlPanelLabel(const char* name)
{
    for (const TLabelSpec& label : layout::ControlPanelLabels())
        if (std::string(label.Name) == name)
            return label;
    throw std::logic_error(std::string("no label ") + name);
}

void AddPaintedCaptions(TForm1& form)
{
    std::set<std::string> made;
    for (const TCaptionBinding& binding : captionBindings) {
        const TLabelSpec& painted = ControlPanelLabel(binding.Label);
        auto* caption = new TPaintedCaption(painted, form.Panel2);
        form.WindowZoom.Place(caption, LabelBounds(painted));
        caption->setBuddy(form.Panel2->findChild<QWidget*>(binding.Control, Qt::FindDirectChildrenOnly));
        caption->lower();
        // A heading over several controls is read once; its further copies only label.
        if (!made.insert(binding.Label).second)
            caption->hide();
    }
}

QString InfoText()
{
    QStringList paragraphs;
    for (QString paragraph : info_picture::ParagraphTexts())
        paragraphs << paragraph.remove(info_picture::SoftHyphen);
    return paragraphs.join(QStringLiteral("\n\n"));
}

void AddInfoPicture(TForm1& form)
{
    // The picture is painted by its panel; this stands in for it in the accessibility tree.
    auto* picture = new QWidget(form.Panel3);
    picture->setObjectName("Image1");
    form.WindowZoom.Place(picture, QRect(layout::InfoPictureTopLeft, QSize(InfoPictureWidth, InfoPictureHeight)));
    picture->setAttribute(Qt::WA_TransparentForMouseEvents);
    picture->setAccessibleName(info_picture::TitleText());
    picture->setAccessibleDescription(InfoText());
    picture->lower();
}

void DescribeSceneNow(TForm1& form)
{
    const QString description = QString::fromStdString(DescribeSession(form.Session, LocaleDecimalSeparator()));
    if (description != form.Panel1->accessibleDescription())
        form.Panel1->setAccessibleDescription(description);
}

// Tells a screen reader that the panels beneath the info panel stop or start showing.
// It keeps the panels, not the window: the info panel hides once more while the window is
// being destroyed, when the window's own members may no longer be touched.
class TCoverWatcher : public QObject {
public:
    TCoverWatcher(TForm1& form) : QObject(&form), covered_{form.Panel1, form.Panel2}
    {
        form.Panel3->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::Show || event->type() == QEvent::Hide) {
            QAccessible::State changed;
            changed.offscreen = true;
            for (const QPointer<QWidget>& panel : covered_) {
                if (!panel)
                    continue;
                QAccessibleStateChangeEvent notice(panel.data(), changed);
                QAccessible::updateAccessibility(&notice);
            }
        }
        return false;
    }

private:
    QPointer<QWidget> covered_[2];
};

}  // namespace

void InstallAccessibility(TForm1& form)
{
    form.setAccessibleName(form.windowTitle());
    form.Panel1->setAccessibleName(QStringLiteral("Szene"));
    form.Panel2->setAccessibleName(QStringLiteral("Steuerung"));
    form.Panel3->setAccessibleName(QStringLiteral("Info"));
    AddPaintedCaptions(form);
    AddInfoPicture(form);
    InstallAccessibleInterfaces(form);
    new TCoverWatcher(form);

    DescribeSceneNow(form);
    auto* clock = new QTimer(&form);
    clock->setObjectName(SceneDescriptionClockName);
    clock->setInterval(SceneDescriptionIntervalMs);
    QObject::connect(clock, &QTimer::timeout, &form, [&form, clock] {
        DescribeSceneNow(form);
        if (!form.Simulation.RunExecuting || form.Simulation.Paused)
            clock->stop();  // nothing changes now but through a handler, which wakes it
    });
    clock->start();
}

void WakeSceneDescription(TForm1& form)
{
    auto* clock = form.findChild<QTimer*>(SceneDescriptionClockName, Qt::FindDirectChildrenOnly);
    if (clock && !clock->isActive())
        clock->start();
}

}  // namespace keilfeld
