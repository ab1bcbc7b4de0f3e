#include "form_shortcuts.hpp"

#include "error_box.hpp"
#include "form.hpp"
#include "panel.hpp"
#include "scene_panel.hpp"

#include <QCheckBox>
#include <QClipboard>
#include <QGuiApplication>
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
    // A copy of its own: the run goes on drawing into the scene's image.
    QGuiApplication::clipboard()->setImage(form.Panel1->Surface().Image().copy());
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
};

}  // namespace

void InstallShortcuts(TForm1& form)
{
    for (const TShortcutBinding& binding : shortcutBindings) {
        auto* shortcut = new QShortcut(QKeySequence(binding.Keys), &form);
        shortcut->setContext(Qt::WindowShortcut);
        QObject::connect(shortcut, &QShortcut::activated, &form, [&form, action = binding.Action] {
            Guarded(&form, [&] { action(form); });
        });
    }
}

}  // namespace keilfeld
