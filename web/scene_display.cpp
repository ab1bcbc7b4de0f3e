/*
 * Keeps a display copy at one scale and paints its fixed picture from the scene's elements. The
 * constructor sizes a buffer for each label and fills it with the background; the page may then
 * draw captions there, and Compose copies them in among the shapes. A changed caption appears only
 * after another Compose.
 */
#include "scene_display.hpp"

#include "color_values.hpp"
#include "shapes.hpp"

namespace keilfeld::web {

namespace {
constexpr TColor PanelColor = clBlack;

std::uint32_t ImageDataPixel(std::uint32_t color) { return Rgba8Of(color); }
}  // namespace

TSceneDisplay::TSceneDisplay(double scale, int modelWidth, int modelHeight, TPixelRect paintBox)
    : copy_(TDeviceGrid{scale}, modelWidth, modelHeight, paintBox, ImageDataPixel)
{
    // LabelArea reads the grid of copy_, which is built before this body runs. The scale is not
    // changed afterwards, so the buffers keep their size.
    for (int label = 0; label < SceneLabelCount; ++label) {
        const TPixelRect area = LabelArea(label);
        // Until the page draws the caption: the label's background.
        labels_[static_cast<std::size_t>(label)].assign(static_cast<std::size_t>(area.Width) * area.Height,
                                                        Rgba8Of(SceneLabelAreas[label].Background));
    }
}

TPixelRect TSceneDisplay::LabelArea(int label) const
{
    return copy_.Grid().DeviceRect(SceneLabelAreas[label].Charged);
}

void TSceneDisplay::Compose(bool signsShown)
{
    TPixelImage& fixed = copy_.Fixed();
    const TDeviceGrid& grid = copy_.Grid();
    // Each call starts again from the background, and later elements paint over earlier ones, so
    // the list's order matters.
    PaintPanelBackground(fixed, PanelColor, grid);
    for (std::size_t i = 0; i < SceneFixedElementCount; ++i) {
        const TFixedElement& element = SceneFixedElements[i];
        if (element.Label < 0) {
            PaintShape(fixed, element.Shape, grid);
            continue;
        }
        const TSceneLabelArea& label = SceneLabelAreas[element.Label];
        // A blanked sign gets a plain fill of its Blank rectangle; its caption stays in labels_
        // for a later call.
        if (label.Sign && !signsShown) {
            FillPixels(fixed.Buffer(), grid.DeviceRect(label.Blank), Rgba8Of(label.Background));
            continue;
        }
        // The caption as the page drew it, background and all.
        const TPixelRect area = LabelArea(element.Label);
        const TPixelBuffer caption{labels_[static_cast<std::size_t>(element.Label)].data(), area.Width, area.Height,
                                   area.Width};
        const TPixelBuffer target = fixed.Buffer();
        // Clips to the picture, so a label reaching past an edge neither reads nor writes outside
        // the rows.
        const TPixelRect shown = area.Intersected(fixed.Rect());
        for (int row = shown.Top; row < shown.Bottom(); ++row)
            std::copy_n(caption.Row(row - area.Top) + (shown.Left - area.Left), shown.Width, target.Row(row) + shown.Left);
    }
}

}  // namespace keilfeld::web
