#pragma once
// The signs of the wire's and the plates' charges on the scene: shown while a voltage is
// set, blank at voltage 0. The window and the headless run both show them by this rule.

#include "scene_surface.hpp"

namespace keilfeld {

void ShowChargeSigns(TSceneSurface& surface, bool charged);

}  // namespace keilfeld
