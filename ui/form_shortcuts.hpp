#pragma once
// Keys that work anywhere in the window and leave its layout as it is: F1 shows the info
// panel as "Info" does, Escape hides it as "Zur Simulation" does (or, with no info panel
// shown, leaves full screen), Ctrl+C puts the scene
// panel's picture as shown on the clipboard; Ctrl+Plus, Ctrl+Minus and Ctrl+0 zoom, F11 toggles
// full screen, I shows the fringes, H the light view, L the ruler, R the measurement series'
// panel; M takes a reading, Ctrl+Shift+C copies the series as a table. The platform's standard keys for help, copying,
// zooming and full screen work as well, where they are free.

namespace keilfeld {

class TForm1;

void InstallShortcuts(TForm1& form);

}  // namespace keilfeld
