// The window's controls as one table in tab order: per control its stored properties, the
// panel it lies on, the form member it fills (whose type says what kind of control it is) and
// the handler its click or change calls.

#include "ui/form.hpp"

#include "info_picture/info_picture.hpp"
#include "scene/screen_face_geometry.hpp"
#include "scene/session_texts.hpp"
#include "texts/electron_texts.hpp"
#include "texts/series_texts.hpp"
#include "ui/button.hpp"
#include "ui/classic_style.hpp"
#include "ui/error_box.hpp"
#include "ui/form_accessibility.hpp"
#include "ui/form_layout.hpp"
#include "ui/panel.hpp"
#include "ui/scene_panel.hpp"
#include "ui/screen_face_panel.hpp"
#include "ui/scroll_bar.hpp"

#include <QCheckBox>
#include <QLineEdit>

#include <type_traits>

namespace keilfeld {

namespace {
using layout::TControlSpec;
using THandler = void (TForm1::*)(QObject*);

// Declared without a body on purpose of type: only the specializations below can create a control,
// so a form member of another control type needs its own specialization here, ahead of Fills, or
// the program does not link.
template <class TControl>
TControl* NewControl(QWidget* parent, const TControlSpec& stored);

template <>
QPushButton* NewControl<QPushButton>(QWidget* parent, const TControlSpec& stored)
{
    // A TButton goes into a member declared as QPushButton*, so the form's handlers use it through
    // Qt's interface. Captions are UTF-8 bytes, which fromUtf8 needs to keep umlauts whole.
    return new TButton(QString::fromUtf8(stored.Caption), parent);
}

template <>
TScrollBar* NewControl<TScrollBar>(QWidget* parent, const TControlSpec& stored)
{
    // Range, step sizes and starting position go in here, before ConnectControls has run, so the
    // starting position calls no handler.
    return new TScrollBar(parent, stored.Bar);
}

// Nothing of the row is used at creation: the edit's text comes later from ShowVoltage, and its
// bounds, name and font from ApplyStoredProperties.
template <>
QLineEdit* NewControl<QLineEdit>(QWidget* parent, const TControlSpec&)
{
    return new QLineEdit(parent);  // the style gives it its flat single-line border
}

template <>
QCheckBox* NewControl<QCheckBox>(QWidget* parent, const TControlSpec& stored)
{
    auto* box = new QCheckBox(QString::fromUtf8(stored.Caption), parent);
    // Setting the tick from code never emits clicked, the signal the handlers hang on, so a box
    // that starts ticked does not run its handler.
    box->setChecked(stored.Checked);
    return box;
}

// What the table needs of a form member: create the control of the member's type into it, and
// connect the control's click (buttons, check boxes), change (scroll bars) or finished entry
// (the edit) to a handler.
struct TMemberAccess {
    // Both entries are plain function pointers, so that rows for members of different types fit
    // into one table; the lambdas that fill them can therefore capture nothing.
    QWidget* (*Create)(TForm1& form, QWidget* parent, const TControlSpec& stored);
    void (*Connect)(TForm1& form, THandler handler);
};

// Gets the control's class from a member pointer: for &TForm1::Button1 the expression has type
// QPushButton*&, which loses first the reference and then the pointer, leaving QPushButton.
template <auto Member>
using TControlOf = std::remove_pointer_t<std::remove_reference_t<decltype(std::declval<TForm1&>().*Member)>>;

// Takes no arguments and returns a pointer to a function that takes the form and a handler. The
// member is a template argument, so the returned lambda knows the control's type at compile time.
template <auto Member>
constexpr void (*ConnectionOf())(TForm1&, THandler)
{
    using TControl = TControlOf<Member>;
    // Reads the member when the connection is made, so CreateControls must have filled it by then.
    // The form is also the connection's context object, which lets Qt drop the connection when the
    // form goes.
    return [](TForm1& form, THandler handler) {
        TControl* control = form.*Member;
        const auto call = [&form, control, handler] {
            // "Start" runs the whole run inside its handler: the description follows it
            // from before the handler on.
            WakeSceneDescription(form);
            // The control itself is passed as Sender. The second wake is needed because the
            // description's clock stops on a tick that finds no run going on or a paused one;
            // without it, what the handler left behind could go undescribed.
            Guarded(&form, [&] { (form.*handler)(control); });
            WakeSceneDescription(form);
        };
        // The test needs the complete control types, hence the includes of their headers. clicked
        // comes only from the user or click(), while valueChanged also comes from code: setValue
        // in Edit1Exit thereby runs ScrollBar1Change, but only if the value really differs.
        if constexpr (std::is_base_of_v<QAbstractButton, TControl>)
            QObject::connect(control, &QAbstractButton::clicked, &form, call);
        else if constexpr (std::is_base_of_v<QAbstractSlider, TControl>)
            QObject::connect(control, &QAbstractSlider::valueChanged, &form, call);
        else
            // Enter, or leaving the field after typing.
            QObject::connect(control, &QLineEdit::editingFinished, &form, call);
    };
}

// One constant per form member, so a row names its member once and gets a matching pair of
// functions for creating and connecting it.
template <auto Member>
constexpr TMemberAccess Fills{
    [](TForm1& form, QWidget* parent, const TControlSpec& stored) -> QWidget* {
        // Stores the new control in the form's member and returns the same pointer as a QWidget,
        // which is all the shared set-up code needs. The Qt parent owns the control.
        return form.*Member = NewControl<TControlOf<Member>>(parent, stored);
    },
    ConnectionOf<Member>(),
};

// The panel a control lies on, as a form member of whichever panel type.
using TPanelOf = QWidget* (*)(TForm1& form);
// A function rather than a pointer, because the table is built before any form has panels;
// CreateControls calls it once the panel members are filled.
template <auto Member>
QWidget* On(TForm1& form)
{
    return form.*Member;
}

// TPixelRect holds a width and a height, as this QRect constructor expects, not a right and a
// bottom edge.
constexpr QRect Bounds(const TPixelRect& r) { return QRect(r.Left, r.Top, r.Width, r.Height); }

// The rows use designated initializers, which must keep the order of these fields. The order of
// the rows themselves decides the tab order.
struct TControlRow {
    TPanelOf Panel;
    TControlSpec Stored;
    TMemberAccess Member;
    // A row that leaves this null gets its control created but not connected.
    THandler Handler = nullptr;
};

// In tab order: the control panel's controls, the face-on screen's, the control panel's
// measuring boxes, then the info panel's button.
const TControlRow controlRows[] = {
    {.Panel = On<&TForm1::Panel2>,
     .Stored = {.Name = "CheckBox4",
                .Bounds = QRect(56, 24, 160, 17),
                .Caption = "Helle Darstellung",
                .ToolTip = "Weißer Grund, dunkle Linien: für Beamer und Arbeitsblätter (H)",
                .Font = layout::WhiteRegular13},
     .Member = Fills<&TForm1::CheckBox4>,
     .Handler = &TForm1::CheckBox4Click},
    {.Panel = On<&TForm1::Panel2>,
     .Stored =
         {.Name = "Button1", .Bounds = QRect(54, 520, 133, 25), .Caption = "Start", .ToolTip = "Simulation starten"},
     .Member = Fills<&TForm1::Button1>,
     .Handler = &TForm1::Button1Click},
    {.Panel = On<&TForm1::Panel2>,
     .Stored = {.Name = "Button4",
                .Bounds = QRect(54, 560, 133, 25),
                .Caption = "Weiter",
                .ToolTip = "Simulation fortsetzen",
                .Visible = false},
     .Member = Fills<&TForm1::Button4>,
     .Handler = &TForm1::Button4Click},
    {.Panel = On<&TForm1::Panel2>,
     .Stored =
         {.Name = "Button3", .Bounds = QRect(54, 560, 133, 25), .Caption = "Pause", .ToolTip = "Simulation anhalten"},
     .Member = Fills<&TForm1::Button3>,
     .Handler = &TForm1::Button3Click},
    {.Panel = On<&TForm1::Panel2>,
     .Stored = {.Name = "Button7",
                .Bounds = QRect(54, 676, 133, 25),
                .Caption = "Vorlauf",
                .ToolTip = "Vorlauf bis zum Schirm (V)"},
     .Member = Fills<&TForm1::Button7>,
     .Handler = &TForm1::Button7Click},
    {.Panel = On<&TForm1::Panel2>,
     .Stored = {.Name = "ScrollBar1",
                .Bounds = QRect(28, 120, 137, 12),
                .AccessibleName = "Ablenkspannung",
                .Bar = {.Min = 0, .Max = 8000, .Position = 5000, .SmallChange = 100, .LargeChange = 1000}},
     .Member = Fills<&TForm1::ScrollBar1>,
     .Handler = &TForm1::ScrollBar1Change},
    {.Panel = On<&TForm1::Panel2>,
     .Stored = {.Name = "Edit1",
                .Bounds = QRect(176, 113, 33, 22),
                .AccessibleName = "Ablenkspannung in relativen Einheiten",
                .ToolTip = "Spannung von 0,0 bis 8,0 eintippen, Eingabetaste übernimmt"},
     .Member = Fills<&TForm1::Edit1>,
     .Handler = &TForm1::Edit1Exit},
    {.Panel = On<&TForm1::Panel2>,
     .Stored = {.Name = "Ende", .Bounds = QRect(54, 640, 133, 25), .Caption = "Ende", .ToolTip = "Programm beenden"},
     .Member = Fills<&TForm1::Ende>,
     .Handler = &TForm1::EndeClick},
    {.Panel = On<&TForm1::Panel2>,
     .Stored = {.Name = "Button5",
                .Bounds = QRect(56, 600, 133, 25),
                .Caption = "Info",
                .ToolTip = "Info zum Experiment (F1)"},
     .Member = Fills<&TForm1::Button5>,
     .Handler = &TForm1::Button5Click},
    {.Panel = On<&TForm1::Panel2>,
     .Stored = {.Name = "ScrollBar2",
                .Bounds = QRect(37, 280, 150, 12),
                .AccessibleName = "Simulationsgeschwindigkeit",
                .Bar = {.Min = 1, .Max = 40, .Position = 20, .SmallChange = 1, .LargeChange = 1}},
     .Member = Fills<&TForm1::ScrollBar2>,
     .Handler = &TForm1::ScrollBar2Change},
    {.Panel = On<&TForm1::Panel2>,
     .Stored = {.Name = "CheckBox1",
                .Bounds = QRect(56, 400, 97, 17),
                .Caption = "linke Seite",
                .Font = layout::WhiteRegular13,
                .Checked = true},
     .Member = Fills<&TForm1::CheckBox1>,
     .Handler = &TForm1::CheckBox1Click},
    {.Panel = On<&TForm1::Panel2>,
     .Stored = {.Name = "CheckBox2",
                .Bounds = QRect(56, 424, 97, 17),
                .Caption = "rechte Seite",
                .Font = layout::WhiteRegular13,
                .Checked = true},
     .Member = Fills<&TForm1::CheckBox2>,
     .Handler = &TForm1::CheckBox2Click},
    {.Panel = On<&TForm1::Panel2>,
     .Stored = {.Name = "CheckBox3",
                .Bounds = QRect(56, 448, 160, 17),
                .Caption = "Intensität am Schirm",
                .Font = layout::WhiteRegular13},
     .Member = Fills<&TForm1::CheckBox3>,
     .Handler = &TForm1::CheckBox3Click},
    {.Panel = On<&TForm1::Panel2>,
     .Stored = {.Name = "CheckBox5",
                .Bounds = QRect(56, 488, 160, 17),
                .Caption = ElectronsCaption,
                .ToolTip = "Einzelne Elektronen auf dem Schirm (E)",
                .Font = layout::WhiteRegular13},
     .Member = Fills<&TForm1::CheckBox5>,
     .Handler = &TForm1::CheckBox5Click},
    {.Panel = On<&TForm1::Panel4>,
     .Stored = {.Name = "ScrollBar3",
                .Bounds = Bounds(ElectronRateBarRect),
                .AccessibleName = ElectronRateName,
                .ToolTip = "Elektronen pro Sekunde, 1 bis 10.000",
                .Visible = false,
                .Bar = {.Min = TElectronFlow::MinPosition,
                        .Max = TElectronFlow::MaxPosition,
                        .Position = TElectronFlow::DefaultPosition,
                        .SmallChange = 10,
                        .LargeChange = 100}},
     .Member = Fills<&TForm1::ScrollBar3>,
     .Handler = &TForm1::ScrollBar3Change},
    {.Panel = On<&TForm1::Panel4>,
     .Stored = {.Name = "Button8",
                .Bounds = Bounds(ElectronClearButtonRect),
                .Caption = ClearScreenCaption,
                .ToolTip = "Alle Elektronen vom Schirm nehmen",
                .Visible = false},
     .Member = Fills<&TForm1::Button8>,
     .Handler = &TForm1::Button8Click},
    {.Panel = On<&TForm1::Panel2>,
     .Stored = {.Name = "CheckBox6",
                .Bounds = QRect(56, 48, 160, 17),
                .Caption = RulerCaption,
                .ToolTip = "Maßband über der Szene: Enden und Band mit der Maus ziehen, mit dem Fokus die "
                           "Pfeiltasten, 1 / 2 / 0 wählen Ende A / Ende B / ganzes Band (L)",
                .Font = layout::WhiteRegular13},
     .Member = Fills<&TForm1::CheckBox6>,
     .Handler = &TForm1::CheckBox6Click},
    {.Panel = On<&TForm1::Panel2>,
     .Stored = {.Name = "CheckBox7",
                .Bounds = QRect(56, 164, 160, 17),
                .Caption = SeriesPanelTitle,
                .ToolTip = "Tabelle und Diagramm der Messwerte zeigen (R); Messwert übernehmen mit M",
                .Font = layout::WhiteRegular13},
     .Member = Fills<&TForm1::CheckBox7>,
     .Handler = &TForm1::CheckBox7Click},
    {.Panel = On<&TForm1::Panel3>,
     .Stored = {.Name = "Button6",
                .Bounds = QRect(344, 662, 153, 27),
                .Caption = "Zur Simulation",
                .ToolTip = "Zur Simulation (Esc)"},
     .Member = Fills<&TForm1::Button6>,
     .Handler = &TForm1::Button6Click},
};

void ApplyStoredProperties(QWidget* widget, const TControlSpec& stored)
{
    // The name is also a lookup key: the accessibility code finds a heading's control by it, so
    // renaming a row here breaks that binding.
    widget->setObjectName(stored.Name);
    widget->setGeometry(stored.Bounds);
    // A control without a name of its own is announced by its caption: Button1 as "Start", but
    // ScrollBar1, which has no caption, as "Ablenkspannung".
    widget->setAccessibleName(QString::fromUtf8(stored.AccessibleName ? stored.AccessibleName : stored.Caption));
    // A control left without a tool tip, such as CheckBox1, lets Qt pass the request on to its
    // panel, which then shows the window's keys.
    if (stored.ToolTip)
        widget->setToolTip(QString::fromUtf8(stored.ToolTip));
    // Tab and click both give the focus. Qt's scroll bars take none by default, and the tab chain
    // would then pass over them.
    widget->setFocusPolicy(Qt::StrongFocus);
    widget->setFont(ToQFont(stored.Font));
    // A QFont carries no colour, so the stored one has to be applied separately.
    ApplyTextColor(widget, ToQColor(stored.Font.Color));
    // Button3 and Button4 share the bounds 54, 560, 133, 25; Button4 starts hidden so that only
    // one of them shows, and the handlers swap them.
    widget->setVisible(stored.Visible);
}
}  // namespace

// The panels come first because each row looks up its parent through a panel member. Qt stacks
// later siblings above earlier ones, so Panel3, made after Panel1 and Panel2, can cover both.
void TForm1::CreateControls()
{
    Panel1 = new TScenePanel(this, layout::ScenePanel.Bounds, &Session.Picture());
    // The panel does not know the run; the time it names goes on to the message pump's WakeBy.
    Panel1->OnTickDue = [this](std::chrono::steady_clock::time_point when) { RunHost.MessagePump.WakeBy(when); };
    WindowZoom.Add(Panel1, layout::ScenePanel.Bounds);

    const layout::TPanelSpec& control = layout::ControlPanel;
    Panel2 = new TPanel(this, control.Name, control.Bounds, control.Color, layout::ControlPanelShapes(),
                        layout::ControlPanelLabels());
    WindowZoom.Add(Panel2, control.Bounds);

    const layout::TPanelSpec& info = layout::InfoPanel;
    Panel3 = new TPanel(this, info.Name, info.Bounds, info.Color, {}, layout::InfoPanelLabels());
    WindowZoom.Add(Panel3, info.Bounds);
    // The panel is given the function that renders the picture, not a finished image.
    Panel3->SetPicture(RenderInfoPicture, layout::InfoPictureTopLeft);

    // The caption is passed as a function because it changes with the session and is empty while
    // the fringes are off.
    Panel4 = new TScreenFacePanel(this, Session, [this] { return FringeCaption(); });
    // This panel sets its own bounds when constructed, so they are read back from it as its layout
    // position.
    WindowZoom.Add(Panel4, Panel4->geometry());
    Panel4->setToolTip(QString::fromUtf8(layout::WindowKeysToolTip));
    // Starts hidden to match the narrower layout; ShowScreenFace compares the panel's visibility
    // with the session's wish and changes the layout size only when they differ.
    Panel4->hide();
    // The window's keys, wherever no control tells its own.
    Panel2->setToolTip(QString::fromUtf8(layout::WindowKeysToolTip));
    Panel3->setToolTip(QString::fromUtf8(layout::WindowKeysToolTip));

    QWidget* previous = nullptr;
    for (const TControlRow& row : controlRows) {
        // Each control is created, then given its stored properties, then registered with the zoom
        // at its unscaled layout bounds. The font pointer leads into the static table, so it stays
        // valid for the life of the window.
        QWidget* next = row.Member.Create(*this, row.Panel(*this), row.Stored);
        ApplyStoredProperties(next, row.Stored);
        WindowZoom.Add(next, row.Stored.Bounds, &row.Stored.Font);
        // Links each control to the one before it, across panels too: CheckBox4 to Button1,
        // Button1 to Button4, and so on. The first row has no predecessor.
        if (previous)
            setTabOrder(previous, next);
        previous = next;
    }
}

// Needs every member filled by CreateControls. Holding by way of Button3->click() takes the same
// path as a user's click, with Guarded and both wakes around Button3Click; Qt ignores click() on a
// disabled button.
void TForm1::ConnectControls()
{
    for (const TControlRow& row : controlRows)
        if (row.Handler)
            row.Member.Connect(*this, row.Handler);
    // A run that holds itself at a given step holds as "Pause" holds it, panel and all.
    Session.OnHeld = [this] { Button3->click(); };
}

}  // namespace keilfeld
