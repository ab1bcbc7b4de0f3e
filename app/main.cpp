#include "application.hpp"
#include "form.hpp"

#include <cstdlib>
#include <cstring>

int main(int argc, char** argv)
{
    // Interim: zoom options until the command line parser lands.
    keilfeld::TZoomSetting zoom;
    bool fullScreen = false;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--zoom") == 0 && i + 1 < argc) {
            ++i;
            zoom = std::strcmp(argv[i], "fit") == 0 ? keilfeld::TZoomSetting{true, 1} : keilfeld::TZoomSetting{false, std::atof(argv[i])};
        } else if (std::strcmp(argv[i], "--fullscreen") == 0)
            fullScreen = true;
    }
    return keilfeld::RunApplication(argc, argv, [&](keilfeld::TForm1& form) {
        if (fullScreen)
            form.ToggleFullScreen();
        else
            form.SetZoom(zoom);
    });
}
