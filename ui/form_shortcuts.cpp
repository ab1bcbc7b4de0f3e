#include "ui/form_shortcuts.hpp"

#include "ui/error_box.hpp"
#include "ui/form.hpp"
#include "ui/panel.hpp"
#include "ui/scene_panel.hpp"

#include <QCheckBox>
#include <QClipboard>
#include <QGuiApplication>
#include <QKeySequence>
#include <QList>
#include <QPushButton>
#include <QShortcut>

namespace keilfeld {

namespace {

void ShowInfo(TForm1& form) { form.Button5Click(form.Button5); }

// Escape: back to the simulation, else out of full screen.
void HideInfoOrLeaveFullScreen(TForm1& form)
{
    if (form.Panel3->isVisible())
        form.Button6Click(form.Button6);
    else if (form.isFullScreen())
        form.WindowZoom.ToggleFullScreen();
}

void CopyScene(TForm1& form)
{
    // As shown: the view, and the fringes with their caption while they are shown.
    QGuiApplication::clipboard()->setImage(form.SceneAsShown());
}

struct TShortcutBinding {
    QKeyCombination Keys;
    void (*Action)(TForm1&);
};

void ZoomIn(TForm1& form) { form.WindowZoom.ZoomIn(); }
void ZoomOut(TForm1& form) { form.WindowZoom.ZoomOut(); }
void ResetZoom(TForm1& form) { form.WindowZoom.Reset(); }
void ToggleFullScreen(TForm1& form) { form.WindowZoom.ToggleFullScreen(); }
void ToggleFringes(TForm1& form) { form.CheckBox3->click(); }
void ToggleLightView(TForm1& form) { form.CheckBox4->click(); }
void ToggleElectrons(TForm1& form) { form.CheckBox5->click(); }
void ToggleRuler(TForm1& form) { form.CheckBox6->click(); }
void ToggleSeries(TForm1& form) { form.CheckBox7->click(); }
void TakeReading(TForm1& form) { form.TakeReading(); }
void CopySeriesTable(TForm1& form) { form.CopySeriesTable(); }

// A greyed "Vorlauf" takes no click; nor does it while the info panel covers it.
void RunAhead(TForm1& form)
{
    if (!form.Panel3->isVisible())
        form.Button7->click();
}

// The keys this window describes, in its tool tips and manual.
const TShortcutBinding shortcutBindings[] = {
    {Qt::Key_F1, ShowInfo},
    {Qt::Key_Escape, HideInfoOrLeaveFullScreen},
    {Qt::CTRL | Qt::Key_C, CopyScene},
    {Qt::CTRL | Qt::Key_Plus, ZoomIn},
    {Qt::CTRL | Qt::Key_Equal, ZoomIn},  // plus without Shift on many layouts
    {Qt::CTRL | Qt::Key_Minus, ZoomOut},
    {Qt::CTRL | Qt::Key_0, ResetZoom},
    {Qt::Key_F11, ToggleFullScreen},
    {Qt::Key_I, ToggleFringes},
    {Qt::Key_H, ToggleLightView},
    {Qt::Key_E, ToggleElectrons},
    {Qt::Key_V, RunAhead},
    {Qt::Key_L, ToggleRuler},
    {Qt::Key_R, ToggleSeries},
    {Qt::Key_M, TakeReading},
    {Qt::CTRL | Qt::SHIFT | Qt::Key_C, CopySeriesTable},
};

// The same actions under the platform's own keys for them, where it has any (Ctrl+Insert
// and the Copy key besides Ctrl+C, a desktop's own full-screen key), so that its conventions
// hold here too. A key already taken keeps its action: Qt runs neither of two shortcuts that
// share a key.
struct TStandardBinding {
    QKeySequence::StandardKey Keys;
    void (*Action)(TForm1&);
};

const TStandardBinding standardBindings[] = {
    {QKeySequence::HelpContents, ShowInfo},
    {QKeySequence::Copy, CopyScene},
    {QKeySequence::ZoomIn, ZoomIn},
    {QKeySequence::ZoomOut, ZoomOut},
    {QKeySequence::FullScreen, ToggleFullScreen},
};

}  // namespace

void InstallShortcuts(TForm1& form)
{
    QList<QKeySequence> taken;
    const auto install = [&form, &taken](const QKeySequence& keys, void (*action)(TForm1&)) {
        if (keys.isEmpty() || taken.contains(keys))
            return;
        taken.append(keys);
        auto* shortcut = new QShortcut(keys, &form);
        shortcut->setContext(Qt::WindowShortcut);
        QObject::connect(shortcut, &QShortcut::activated, &form,
                         [&form, action] { Guarded(&form, [&] { action(form); }); });
    };
    for (const TShortcutBinding& binding : shortcutBindings)
        install(QKeySequence(binding.Keys), binding.Action);
    for (const TStandardBinding& binding : standardBindings)
        for (const QKeySequence& keys : QKeySequence::keyBindings(binding.Keys))
            install(keys, binding.Action);
}

}  // namespace keilfeld
