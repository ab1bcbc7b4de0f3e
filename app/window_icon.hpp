#pragma once
// The program's icon, the same drawing the launcher shows, built into the program.

#include <QIcon>

namespace keilfeld {

// The icon drawn at the sizes window managers and task bars ask for.
QIcon ProgramIcon();

}  // namespace keilfeld
