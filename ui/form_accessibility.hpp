#pragma once
// The window as a screen reader meets it: names for the window, its panels and the scene;
// the scene's description kept up to date while a screen reader listens; the info
// picture's text; the painted headings as labels of the controls beneath them.

namespace keilfeld {

class TForm1;

void InstallAccessibility(TForm1& form);

// A handler is about to run or has run: the scene's description is looked at again soon. The
// description's clock runs only while it can change by itself (a run going on), so an idle or
// paused window is not woken for it.
void WakeSceneDescription(TForm1& form);

}  // namespace keilfeld
