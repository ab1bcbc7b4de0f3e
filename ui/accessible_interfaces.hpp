#pragma once
// What Qt's accessibility interface reports for the window's own kinds of widget: the
// window, the panels, the scene and the info picture get their roles; the panels beneath
// the info panel, and the voltage bar on one of them, report that they are not showing
// while it covers them; the voltage bar's value is the voltage, its value text the readout.

class QWidget;

namespace keilfeld {

// Registers the interfaces with Qt (once) and gives window and its widgets theirs.
void InstallAccessibleInterfaces(QWidget& window);

// True while a later sibling of widget or of one of its ancestors lies over it completely.
bool CoveredBySibling(const QWidget* widget);

}  // namespace keilfeld
