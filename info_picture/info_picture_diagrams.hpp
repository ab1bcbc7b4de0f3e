#pragma once
// The two diagrams of the info picture: the optical experiment with a glass wedge, and
// its electron version with plates and wire.

#include <QPainter>

namespace keilfeld::info_picture {

void DrawOpticalDiagram(QPainter& painter);
void DrawElectronDiagram(QPainter& painter);

}  // namespace keilfeld::info_picture
