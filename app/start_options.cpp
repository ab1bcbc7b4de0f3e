#include "application.hpp"
#include "form.hpp"

namespace keilfeld {

void ApplyStartOptions(TForm1& form, const TStartOptions& options)
{
    // options.Zoom and options.ZoomFit reach the window's zoom here, once the window has one;
    // until then it starts at its own size whatever --zoom says.
    if (options.FullScreen)
        form.showFullScreen();
    else
        form.showMaximized();
}

}  // namespace keilfeld
