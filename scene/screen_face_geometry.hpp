#pragma once
// The screen seen face on ("Schirmbild"): a panel of its own beside the control panel, shown
// while the intensity or the single electrons are. Where its parts lie, in the panel's pixels;
// the core paints the pictures, the front ends the texts and controls at these places.

#include "scene/pixel_buffer.hpp"
#include "scene/scene_geometry.hpp"

#include <array>

namespace keilfeld {

inline constexpr int ScreenFacePanelWidth = 320;
inline constexpr int ScreenFacePanelHeight = SceneHeight;
inline constexpr TPixelRect ScreenFacePanelRect{0, 0, ScreenFacePanelWidth, ScreenFacePanelHeight};
// In the window, right of the control panel with the gap the scene keeps on its left.
inline constexpr int ScreenFacePanelLeft = 857;

// The title ("Schirmbild") on the left, the count ("N Elektronen") on the right.
inline constexpr TPixelRect ScreenFaceTitleRect{10, 6, 300, 22};
// The screen's face: its 600 columns two to a pixel, so that the whole screen fits; as tall
// as a back row needs it.
inline constexpr TPixelRect ScreenFaceRect{10, 32, 300, 300};
inline constexpr int ScreenFaceColumnsPerPixel = 2;
// Under it: the curve, or with electrons the hits per column and the curve scaled to them.
inline constexpr TPixelRect ScreenFaceHistogramRect{10, 338, 300, 60};
// The maxima and their spacing in large type, and under them, in two lines, the wavelength,
// the angle between the beams and the spacing these predict.
inline constexpr TPixelRect ScreenFaceFringeTextRect{10, 404, 300, 28};
inline constexpr TPixelRect ScreenFaceMeasurementRect{10, 434, 300, 34};
// The electrons' controls: "Elektronen pro Sekunde" with its value, the rate's bar, "Schirm löschen".
inline constexpr TPixelRect ElectronRateLabelRect{10, 476, 300, 16};
inline constexpr TPixelRect ElectronRateBarRect{10, 496, 300, 16};
inline constexpr TPixelRect ElectronClearButtonRect{94, 520, 133, 25};
// The build-up: a title, then a small copy of the face at each stage with its count under it.
inline constexpr TPixelRect ElectronStagesTitleRect{10, 558, 300, 16};
inline constexpr int ElectronStageCount = 5;
inline constexpr int ElectronStageSize = 56;
inline constexpr TPixelRect ElectronStageRect(int i)
{
    return {10 + i * 61, 578, ElectronStageSize, ElectronStageSize};
}
inline constexpr TPixelRect ElectronStageLabelRect(int i) { return {10 + i * 61 - 2, 636, ElectronStageSize + 4, 16}; }

}  // namespace keilfeld
