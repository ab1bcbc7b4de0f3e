#include "ui/form.hpp"

#include "texts/voltage_readout.hpp"

#include "ui/caption_fit.hpp"
#include "ui/classic_style.hpp"
#include "ui/electron_clock.hpp"
#include "ui/error_box.hpp"
#include "ui/form_accessibility.hpp"
#include "ui/form_layout.hpp"
#include "ui/form_shortcuts.hpp"
#include "ui/panel.hpp"
#include "ui/scene_panel.hpp"
#include "ui/screen_face_panel.hpp"
#include "ui/scroll_bar.hpp"
#include "ui/series_panel.hpp"

#include <QApplication>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QLineEdit>
#include <QPalette>
#include <QPushButton>
#include <QResizeEvent>

#include <cstdio>
#include <cstdlib>

namespace keilfeld {

namespace {
// Frame of a classic desktop window, for turning the stored outer bounds into a client size.
constexpr int FrameSide = 8;
constexpr int FrameTop = 31;

}  // namespace

TForm1::TForm1()
    : WindowZoom(*this, [this](double scale) {
          Panel1->SetDisplayScale(scale);
          Panel2->SetDisplayScale(scale);
          Panel3->SetDisplayScale(scale);
          Panel4->SetDisplayScale(scale);
          if (SeriesPanel)
              SeriesPanel->SetZoom(WindowZoom.Factor());
      })
{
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
    CreateMeasuring();
    readoutToolTip_ = Edit1->toolTip();
    RunHost.Attach(CheckBox1, CheckBox2);
    // The face-on screen follows the fringes' refreshes, and the electrons' clock.
    RunHost.ScreenFace = Panel4;
    ElectronClock = new TElectronClock(this, Session, [this] { Panel4->ShowArrivals(); });
    // "Vorlauf" takes a run to the screen once; then it waits for the next start.
    Session.OnScreenReached = [this] {
        if (Button7->hasFocus())
            Button1->setFocus(Qt::OtherFocusReason);
        Button7->setEnabled(false);
    };
    Guarded(this, [this] { FormCreate(this); });
    ConnectControls();
    ScrollBar1->installEventFilter(this);
    InstallShortcuts(*this);
    InstallAccessibility(*this);
    connect(qApp, &QApplication::focusChanged, this,
            [this](QWidget*, QWidget* now) { KeepFocusOffCoveredControls(now); });
    // On a scaled desktop the self-painted faces are composed at the screen's resolution.
    WindowZoom.Apply();
}

TForm1::~TForm1()
{
    // Taking the window down moves the focus and ends the readout's editing: none of that may
    // reach the handlers of a form that is going away.
    disconnect(qApp, &QApplication::focusChanged, this, nullptr);
    disconnect(Edit1, nullptr, this, nullptr);
}

void TForm1::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    // Fit follows the window; a fixed zoom keeps its place at the top left.
    WindowZoom.Apply();
}

QString TForm1::SignCaption(TSceneLabel label) const { return Panel1->Surface().LabelCaption(label); }

bool TForm1::event(QEvent* event)
{
    if (event->type() == QEvent::WindowActivate) {
        // The form's activation handler runs once, when the window first becomes active.
        if (!activated_) {
            activated_ = true;
            Guarded(this, [this] { FormActivate(this); });
        }
        if (Panel3->isVisibleTo(this))
            Button6->setFocus(Qt::ActiveWindowFocusReason);
        else if (!focusWidget())
            Button1->setFocus(Qt::ActiveWindowFocusReason);
    }
    // On a screen of another scale the self-painted faces are composed again for it.
    if (event->type() == QEvent::ScreenChangeInternal)
        WindowZoom.Apply();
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

bool TForm1::focusNextPrevChild(bool next)
{
    // While the info panel covers the controls, Tab and Shift+Tab stay on its one button.
    if (Panel3->isVisibleTo(this)) {
        Button6->setFocus(next ? Qt::TabFocusReason : Qt::BacktabFocusReason);
        return true;
    }
    return QWidget::focusNextPrevChild(next);
}

bool TForm1::eventFilter(QObject* watched, QEvent* event)
{
    // The readout takes typing exactly while the voltage bar does, and looks and says so.
    if (watched == ScrollBar1 && event->type() == QEvent::EnabledChange) {
        const bool locked = !ScrollBar1->isEnabled();
        Edit1->setReadOnly(locked);
        Edit1->setToolTip(locked ? QString::fromUtf8(LockedReadoutToolTip) : readoutToolTip_);
    }
    return QWidget::eventFilter(watched, event);
}

void TForm1::KeepFocusOffCoveredControls(QWidget* now)
{
    // No key may work a control the info panel hides, whatever moved the focus there.
    if (now && now != Button6 && now->window() == this && Panel3->isVisibleTo(this) && !Panel3->isAncestorOf(now))
        Button6->setFocus(Qt::OtherFocusReason);
}

void EndProcessNow(int exitCode)
{
    std::fflush(nullptr);
    // No teardown: the handler that asks for this sits deep inside Qt's dispatch and
    // possibly inside a run; nothing may return into either.
    std::_Exit(exitCode);
}

}  // namespace keilfeld
