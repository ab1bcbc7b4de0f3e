#pragma once
// The scene panel's fixed elements, as fields named as the layout names them, and the order
// the panel paints them in.

#include "scene/graphic_elements.hpp"

#include <span>
#include <variant>

namespace keilfeld {

struct TSceneLayout {
    TShapeSpec Shape1;   // the wire
    TShapeSpec Shape2;   // the left plate
    TShapeSpec Shape3;   // the right plate
    TLabelSpec Label1;   // the wire's charge sign
    TLabelSpec Label4;   // the right plate's charge sign
    TLabelSpec Label2;   // the left plate's charge sign
    TLabelSpec Label9;   // "Beobachtungsschirm"
    TShapeSpec Shape4;   // the observation screen
    TLabelSpec Label12;  // "Elektronenquelle"
    TShapeSpec Shape8;   // the source
};

// A label of the scene, named by its field: the compiler checks that it is one.
using TSceneLabel = TLabelSpec TSceneLayout::*;
using TSceneElementField = std::variant<TShapeSpec TSceneLayout::*, TLabelSpec TSceneLayout::*>;

const TSceneLayout& SceneLayout();
// Every field, in the order the panel paints them, each over the ones before.
std::span<const TSceneElementField> ScenePaintOrder();

// The elements as the layout has them, in paint order, for those that only read them.
using TSceneElement = std::variant<TShapeSpec, TLabelSpec>;
std::span<const TSceneElement> SceneElements();

}  // namespace keilfeld
