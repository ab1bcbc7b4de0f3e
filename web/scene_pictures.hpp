#pragma once
// The scene panel's fixed picture as the desktop paints it, in the browser's pixel layout,
// as runs of one colour (length, pixel): with the charge signs shown and with them blanked;
// and its elements, for painting it at the screen's resolution.

#include "scene/pixel_buffer.hpp"
#include "scene/shapes.hpp"

#include <cstddef>
#include <cstdint>

namespace keilfeld::web {

// A text label of the scene: its rectangle with its caption shown, and blanked (the charge
// signs at 0 V; the same for the others), and its background. The page draws the captions at
// other scales than 1, in the order of the page's list of labels.
struct TSceneLabelArea {
    TPixelRect Charged, Blank;
    TColor Background;
    bool Sign;
};
// A fixed element in the order the panel paints them: a shape, or the label with that index.
struct TFixedElement {
    TShapeSpec Shape;
    int Label;  // -1 for a shape
};

extern const std::uint32_t ChargedSceneRuns[];
extern const std::size_t ChargedSceneRunsSize;
extern const std::uint32_t BlankSceneRuns[];
extern const std::size_t BlankSceneRunsSize;
constexpr int SceneLabelCount = 5;
extern const TSceneLabelArea SceneLabelAreas[SceneLabelCount];
extern const TFixedElement SceneFixedElements[];
extern const std::size_t SceneFixedElementCount;

}  // namespace keilfeld::web
