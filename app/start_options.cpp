#include "app/application.hpp"
#include "app/start_zoom.hpp"
#include "ui/form.hpp"
#include "ui/scroll_bar.hpp"

#include <QCheckBox>
#include <QPushButton>
#include <QTimer>

namespace keilfeld {

namespace {
// The settings as the user would give them: the bars moved, the boxes clicked where they
// differ, and with a step count the info panel closed and "Start" clicked once the main loop
// runs, the run holding itself at that step.
void ApplyStartSettings(TForm1& form, const TSettings& settings)
{
    if (settings.Voltage)
        form.ScrollBar1->setValue(*settings.Voltage);
    if (settings.Speed)
        form.ScrollBar2->setValue(*settings.Speed);
    const auto tick = [](QCheckBox* box, bool checked) {
        if (box->isChecked() != checked)
            box->click();
    };
    if (settings.Sides) {
        tick(form.CheckBox1, settings.Sides->Left);
        tick(form.CheckBox2, settings.Sides->Right);
    }
    if (settings.Fringes)
        tick(form.CheckBox3, *settings.Fringes);
    if (settings.Electrons)
        tick(form.CheckBox5, *settings.Electrons);
    // Every start from now on seeds the electrons' random numbers with it.
    if (settings.Seed)
        form.Session.SetElectronSeed(*settings.Seed);
    if (settings.Steps) {
        form.Session.HoldNextRunAt(*settings.Steps);
        QTimer::singleShot(0, &form, [&form] {
            form.Button6->click();  // "Zur Simulation": the run is to be seen
            form.Button1->click();
        });
    }
}
}  // namespace

std::string ApplyStartOptions(TForm1& form, const TStartOptions& options)
{
    ApplyStartSettings(form, options.Settings);
    // Fit unless a zoom is given: the maximised window is filled, not the layout left in its
    // top-left corner; --zoom 100% gives the window at its stored size where it fits.
    std::string warning;
    if (options.Zoom && !options.ZoomFit) {
        const TStartZoom zoom = StartZoom(*options.Zoom, form.WindowZoom.LargestFittingZoom());
        // At most fit: a window manager's window a little smaller than the screen's
        // available area still shows the whole layout.
        form.WindowZoom.Set({false, zoom.Factor, true});
        warning = StartZoomWarning(*options.Zoom, zoom);
    } else {
        form.WindowZoom.Set({true});
    }
    // Maximised first, so that leaving full screen returns to the maximised window.
    form.setWindowState(Qt::WindowMaximized);
    if (options.FullScreen)
        form.WindowZoom.ToggleFullScreen();
    else
        form.showMaximized();
    return warning;
}

}  // namespace keilfeld
