#pragma once
// The page's painter of the scene's fixed picture: at the model's scale the desktop's own
// pictures, written at build time; at the screen's resolution the scene's elements painted
// without Qt, with the captions the page draws in the browser's fonts (the one thing a
// browser cannot draw as the desktop does).

#include "scene/scene_picture.hpp"
#include "web/scene_pictures.hpp"

#include <array>
#include <cstdint>
#include <vector>

namespace keilfeld::web {

class TPageScenePainter final : public TSceneFixedPainter {
public:
    TPageScenePainter();

    // Pixels in the layout of a canvas's image data.
    void PaintFixed(TPixelImage& target, const TDeviceGrid& grid, bool signsShown) override;
    std::span<const TPixelRect> SignAreas() const override { return signAreas_; }

    // Where label (the page's list's index) shows its caption on grid, and the pixels the page
    // draws that caption into (its background and text, image data's layout, row after row).
    // The captions are taken up by the next painting on that grid.
    TPixelRect LabelArea(const TDeviceGrid& grid, int label) const;
    std::uint32_t* LabelPixels(const TDeviceGrid& grid, int label);

private:
    // The captions' pixels for labelScale_, made anew for another scale.
    void KeepLabelsFor(const TDeviceGrid& grid);

    std::vector<std::uint32_t> shown_, blank_;
    std::vector<TPixelRect> signAreas_;
    double labelScale_ = 0;
    std::array<std::vector<std::uint32_t>, SceneLabelCount> labels_;
};

// A colour as a pixel of a canvas's image data.
std::uint32_t ImageDataPixel(std::uint32_t color);

}  // namespace keilfeld::web
