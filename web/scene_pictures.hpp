#pragma once
// The scene panel's fixed picture as the desktop paints it, in the browser's pixel layout,
// as runs of one colour (length, pixel): with the charge signs shown and with them blanked.

#include <cstddef>
#include <cstdint>

namespace keilfeld::web {

struct TAreaSpec {
    int Left, Top, Width, Height;
};
// A sign label's rectangle with its sign shown, and with it blanked.
struct TSignLabelArea {
    TAreaSpec Charged, Blank;
};

extern const std::uint32_t ChargedSceneRuns[];
extern const std::size_t ChargedSceneRunsSize;
extern const std::uint32_t BlankSceneRuns[];
extern const std::size_t BlankSceneRunsSize;
extern const TSignLabelArea SignLabelAreas[3];

}  // namespace keilfeld::web
