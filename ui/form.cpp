#include "form.hpp"

#include "button.hpp"
#include "classic_style.hpp"
#include "error_box.hpp"
#include "form_accessibility.hpp"
#include "form_layout.hpp"
#include "form_shortcuts.hpp"
#include "info_picture.hpp"
#include "panel.hpp"
#include "scene_panel.hpp"
#include "scroll_bar.hpp"

#include <QCheckBox>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QLineEdit>
#include <QPalette>

#include <cstdio>
#include <cstdlib>

namespace keilfeld {

TForm1* Form1 = nullptr;

namespace {
using layout::TControlKind;
using layout::TControlSpec;

// Frame of a classic desktop window, for turning the stored outer bounds into a client size.
constexpr int FrameSide = 8;
constexpr int FrameTop = 31;

void ApplyFont(QWidget* widget, const TFontSpec& font) { widget->setFont(ToQFont(font)); }

QWidget* CreateControl(QWidget* parent, const TControlSpec& stored)
{
    QWidget* widget = nullptr;
    switch (stored.Kind) {
    case TControlKind::Button:
        widget = new TButton(QString::fromUtf8(stored.Caption), parent);
        break;
    case TControlKind::ScrollBar:
        widget = new TScrollBar(parent, stored.Bar);
        break;
    case TControlKind::Edit:
        widget = new QLineEdit(parent);  // the style gives it its flat single-line border
        break;
    case TControlKind::CheckBox: {
        auto* box = new QCheckBox(QString::fromUtf8(stored.Caption), parent);
        box->setChecked(stored.Checked);
        widget = box;
        break;
    }
    }
    widget->setObjectName(stored.Name);
    widget->setGeometry(stored.Bounds);
    widget->setAccessibleName(QString::fromUtf8(stored.AccessibleName));
    widget->setFocusPolicy(Qt::StrongFocus);
    ApplyFont(widget, stored.Font);
    ApplyTextColor(widget, ToQColor(stored.Font.Color));
    widget->setVisible(stored.Visible);
    return widget;
}

template <class T>
T* Control(QWidget* panel, const char* name)
{
    return panel->findChild<T*>(QString::fromUtf8(name), Qt::FindDirectChildrenOnly);
}

struct TClickBinding {
    const char* Control;
    void (TForm1::*Handler)(QObject*);
};

const TClickBinding clickBindings[] = {
    {"Button1", &TForm1::Button1Click},   {"Button3", &TForm1::Button3Click},
    {"Button4", &TForm1::Button4Click},   {"CheckBox1", &TForm1::CheckBox1Click},
    {"CheckBox2", &TForm1::CheckBox2Click}, {"Button5", &TForm1::Button5Click},
    {"Button6", &TForm1::Button6Click},   {"Ende", &TForm1::EndeClick},
};

const TClickBinding changeBindings[] = {
    {"ScrollBar1", &TForm1::ScrollBar1Change},
    {"ScrollBar2", &TForm1::ScrollBar2Change},
};
}  // namespace

TForm1::TForm1()
{
    Form1 = this;
    EndProgram = [](int exitCode) { EndProcessNow(exitCode); };
    InstallClassicLook();
    setObjectName("Form1");
    setWindowTitle(QString::fromUtf8(layout::Form.Caption));
    const QRect outer = layout::Form.RestoredBounds;
    setGeometry(outer.adjusted(FrameSide, FrameTop, -FrameSide, -FrameSide));
    setAutoFillBackground(true);
    QPalette palette = this->palette();
    palette.setColor(QPalette::Window, ToQColor(layout::Form.Color));
    setPalette(palette);
    setFont(ToQFont(layout::Form.Font));

    CreateControls();
    Guarded(this, [this] { FormCreate(this); });
    BindEvents();
    InstallShortcuts(*this);
    InstallAccessibility(*this);
}

TForm1::~TForm1()
{
    if (Form1 == this)
        Form1 = nullptr;
}

void TForm1::CreateControls()
{
    Panel1 = new TScenePanel(this, layout::Panels[0].Bounds);

    // The tab order is the stored one: the control panel's controls as listed, then the info
    // panel's button.
    QWidget* previous = nullptr;
    const auto create = [&](QWidget* panel, const TControlSpec& stored) {
        QWidget* next = CreateControl(panel, stored);
        if (previous)
            setTabOrder(previous, next);
        previous = next;
    };

    const layout::TPanelSpec& control = layout::Panels[1];
    Panel2 = new TPanel(this, control.Name, control.Bounds, control.Color, layout::ControlPanelShapes(),
                        layout::ControlPanelLabels());
    for (const TControlSpec& stored : layout::ControlPanelControls())
        create(Panel2, stored);

    const layout::TPanelSpec& info = layout::Panels[2];
    Panel3 = new TPanel(this, info.Name, info.Bounds, info.Color, {}, layout::InfoPanelLabels());
    Panel3->SetPicture(RenderInfoPicture(), layout::InfoPictureTopLeft);
    create(Panel3, layout::InfoPanelButton());
    Panel3->installEventFilter(this);

    Button1 = Control<QPushButton>(Panel2, "Button1");
    Button4 = Control<QPushButton>(Panel2, "Button4");
    Button3 = Control<QPushButton>(Panel2, "Button3");
    ScrollBar1 = Control<TScrollBar>(Panel2, "ScrollBar1");
    Edit1 = Control<QLineEdit>(Panel2, "Edit1");
    Ende = Control<QPushButton>(Panel2, "Ende");
    Button5 = Control<QPushButton>(Panel2, "Button5");
    ScrollBar2 = Control<TScrollBar>(Panel2, "ScrollBar2");
    CheckBox1 = Control<QCheckBox>(Panel2, "CheckBox1");
    CheckBox2 = Control<QCheckBox>(Panel2, "CheckBox2");
    Button6 = Control<QPushButton>(Panel3, "Button6");
}

void TForm1::BindEvents()
{
    for (const TClickBinding& binding : clickBindings) {
        auto* button = findChild<QAbstractButton*>(QString::fromUtf8(binding.Control));
        connect(button, &QAbstractButton::clicked, this, [this, button, handler = binding.Handler] {
            Guarded(this, [&] { (this->*handler)(button); });
        });
    }
    for (const TClickBinding& binding : changeBindings) {
        auto* bar = findChild<QScrollBar*>(QString::fromUtf8(binding.Control));
        connect(bar, &QAbstractSlider::valueChanged, this, [this, bar, handler = binding.Handler] {
            Guarded(this, [&] { (this->*handler)(bar); });
        });
    }
}

QString TForm1::SignCaption(const char* labelName) const
{
    return Panel1->Surface().LabelCaption(labelName);
}

bool TForm1::event(QEvent* event)
{
    if (event->type() == QEvent::WindowActivate) {
        // The form's activation handler runs once, when the window first becomes active.
        if (!activated_) {
            activated_ = true;
            Guarded(this, [this] { FormActivate(this); });
        }
        if (!focusWidget())
            Button1->setFocus(Qt::ActiveWindowFocusReason);
    }
    return QWidget::event(event);
}

void TForm1::closeEvent(QCloseEvent* event)
{
    // The window stays on screen until the main loop ends; a run in progress first
    // completes its step.
    event->ignore();
    bool canClose = true;
    Guarded(this, [&] { FormCloseQuery(this, canClose); });
    if (canClose)
        QCoreApplication::exit(0);
}

bool TForm1::eventFilter(QObject* watched, QEvent* event)
{
    // Uncovering the scene repaints it, which wipes what the run had drawn there.
    if (watched == Panel3 && event->type() == QEvent::Hide) {
        const QRect covered = Panel3->geometry().intersected(Panel1->geometry());
        Panel1->RepaintScene(covered.translated(-Panel1->pos()));
    }
    return QWidget::eventFilter(watched, event);
}

void EndProcessNow(int exitCode)
{
    std::fflush(nullptr);
    // No teardown: the handler that asks for this sits deep inside Qt's dispatch and
    // possibly inside a run; nothing may return into either.
    std::_Exit(exitCode);
}

}  // namespace keilfeld
