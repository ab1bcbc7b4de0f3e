#pragma once
// The signs of the wire's and the plates' charges on the scene: shown while a voltage is
// set, blank at voltage 0. The window, the trace tool and the page's pictures all show them by
// this rule.

#include "scene/scene_layout.hpp"

#include <QString>

#include <span>

namespace keilfeld {

struct TChargeSign {
    TSceneLabel Label;
    const char* Sign;
};
std::span<const TChargeSign> ChargeSigns();

// The layout with the signs shown or blanked: a blank, not an empty caption, so that a label
// keeps its height and its background.
TSceneLayout SceneLayoutWithSigns(bool charged);

}  // namespace keilfeld
