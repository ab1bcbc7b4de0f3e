#pragma once
// The page's scene at the screen's resolution: the display copy of the desktop's drawing, its
// fixed picture painted from the scene's elements, with the captions the page draws in the
// browser's fonts (the one thing a browser cannot draw as the desktop does).

#include "display_copy.hpp"
#include "scene_pictures.hpp"

#include <array>
#include <cstdint>
#include <vector>

namespace keilfeld::web {

class TSceneDisplay {
public:
    // The display of a model picture of that size, whose canvas draws within paintBox.
    TSceneDisplay(double scale, int modelWidth, int modelHeight, TPixelRect paintBox);

    // Where label (the page's list's index) shows its caption, in the display's pixels, and
    // the pixels the page draws that caption into (its background and text, image data's
    // layout, row after row). The captions are taken up by the next Compose.
    TPixelRect LabelArea(int label) const;
    std::uint32_t* LabelPixels(int label) { return labels_[static_cast<std::size_t>(label)].data(); }

    // Paints the fixed picture: the charge signs shown or blanked, the captions as drawn.
    void Compose(bool signsShown);

    TDisplayCopy& Copy() { return copy_; }

private:
    TDisplayCopy copy_;
    std::array<std::vector<std::uint32_t>, SceneLabelCount> labels_;
};

}  // namespace keilfeld::web
