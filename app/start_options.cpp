#include "application.hpp"
#include "form.hpp"

namespace keilfeld {

void ApplyStartOptions(TForm1& form, const TStartOptions& options)
{
    if (options.ZoomFit)
        form.SetZoom({true});
    else if (options.Zoom)
        form.SetZoom({false, *options.Zoom, false});
    // Maximised first, so that leaving full screen returns to the maximised window.
    form.setWindowState(Qt::WindowMaximized);
    if (options.FullScreen)
        form.ToggleFullScreen();
    else
        form.showMaximized();
}

}  // namespace keilfeld
