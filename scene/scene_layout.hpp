#pragma once
// The scene panel's fixed elements, in the order the panel paints them.

#include "graphic_elements.hpp"

#include <span>
#include <variant>

namespace keilfeld {

using TSceneElement = std::variant<TShapeSpec, TLabelSpec>;

std::span<const TSceneElement> SceneElements();

}  // namespace keilfeld
