#pragma once
// The desktop's painter of the scene's fixed picture: the layout's elements in their paint
// order, the captions in Qt's fonts, at any display scale.

#include "scene/scene_layout.hpp"
#include "scene/scene_picture.hpp"

#include <vector>

namespace keilfeld {

class TLayoutScenePainter final : public TSceneFixedPainter {
public:
    TLayoutScenePainter();

    // Pixels in the desktop's RGB32 layout.
    void PaintFixed(TPixelImage& target, const TDeviceGrid& grid, bool signsShown) override;
    std::span<const TPixelRect> SignAreas() const override { return signAreas_; }

    // The layout as painted with the signs shown or blanked.
    const TSceneLayout& Layout(bool signsShown) const { return signsShown ? shown_ : blank_; }

private:
    TSceneLayout shown_, blank_;
    std::vector<TPixelRect> signAreas_;  // each sign label's rectangle, shown and blanked
};

}  // namespace keilfeld
