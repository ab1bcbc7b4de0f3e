#pragma once
// The window as a screen reader meets it: names for the window, its panels and the scene;
// the scene's description kept up to date while a screen reader listens; the info
// picture's text; the painted headings as labels of the controls beneath them.

namespace keilfeld {

class TForm1;

void InstallAccessibility(TForm1& form);

}  // namespace keilfeld
