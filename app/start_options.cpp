#include "app/application.hpp"
#include "app/start_zoom.hpp"
#include "ui/form.hpp"

namespace keilfeld {

std::string ApplyStartOptions(TForm1& form, const TStartOptions& options)
{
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
