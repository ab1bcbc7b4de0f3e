#include "app/application.hpp"
#include "ui/form.hpp"

namespace keilfeld {

void ApplyStartOptions(TForm1& form, const TStartOptions& options)
{
    // Fit unless a zoom is given: the maximised window is filled, not the layout left in its
    // top-left corner; --zoom 100% gives the window at its stored size.
    if (options.Zoom && !options.ZoomFit)
        form.WindowZoom.Set({false, *options.Zoom, false});
    else
        form.WindowZoom.Set({true});
    // Maximised first, so that leaving full screen returns to the maximised window.
    form.setWindowState(Qt::WindowMaximized);
    if (options.FullScreen)
        form.WindowZoom.ToggleFullScreen();
    else
        form.showMaximized();
}

}  // namespace keilfeld
