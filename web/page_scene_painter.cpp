/*
 * Fills an image with the scene's fixed picture in one of two ways. On an identity grid it copies
 * one of two ready pictures, unpacked from their runs in the constructor; on another grid it
 * paints the background, then shapes and captions in element order. Captions wait in one buffer
 * per label, sized for a single scale: the page writes them through LabelPixels, PaintFixed copies
 * them in, and a grid of another scale discards them.
 */
#include "web/page_scene_painter.hpp"

#include "scene/color_values.hpp"
#include "scene/scene_geometry.hpp"
#include "scene/shapes.hpp"

#include <algorithm>

namespace keilfeld::web {

namespace {
constexpr TColor PanelColor = clBlack;

std::vector<std::uint32_t> Decoded(const std::uint32_t* runs, std::size_t size)
{
    std::vector<std::uint32_t> pixels;
    pixels.reserve(static_cast<std::size_t>(SceneWidth) * SceneHeight);
    // Values come in pairs of length and pixel: 3, a, 2, b unpacks to a a a b b. An odd last value
    // is left out.
    for (std::size_t i = 0; i + 1 < size; i += 2)
        pixels.insert(pixels.end(), runs[i], runs[i + 1]);
    // Cuts or zero-fills to the exact picture size, because PaintFixed copies the whole vector.
    pixels.resize(static_cast<std::size_t>(SceneWidth) * SceneHeight);
    return pixels;
}
}  // namespace

std::uint32_t ImageDataPixel(std::uint32_t color) { return Rgba8Of(color); }

TPageScenePainter::TPageScenePainter()
    : shown_(Decoded(ChargedSceneRuns, ChargedSceneRunsSize)),
      blank_(Decoded(BlankSceneRuns, BlankSceneRunsSize))
{
    for (const TSceneLabelArea& area : SceneLabelAreas)
        if (area.Sign) {
            signAreas_.push_back(area.Charged);
            signAreas_.push_back(area.Blank);
        }
}

TPixelRect TPageScenePainter::LabelArea(const TDeviceGrid& grid, int label) const
{
    return grid.DeviceRect(SceneLabelAreas[label].Charged);
}

std::uint32_t* TPageScenePainter::LabelPixels(const TDeviceGrid& grid, int label)
{
    // Must come before data(): a change of scale refills the buffers and can move them, so earlier
    // pointers hold only while the scale stays the same.
    KeepLabelsFor(grid);
    return labels_[static_cast<std::size_t>(label)].data();
}

void TPageScenePainter::KeepLabelsFor(const TDeviceGrid& grid)
{
    // The same scale keeps the captions already drawn. labelScale_ starts at 0, so the first grid
    // with a nonzero scale fills the buffers.
    if (grid.Scale == labelScale_)
        return;
    labelScale_ = grid.Scale;
    for (int label = 0; label < SceneLabelCount; ++label) {
        const TPixelRect area = LabelArea(grid, label);
        // Until the page draws the caption: the label's background.
        labels_[static_cast<std::size_t>(label)].assign(static_cast<std::size_t>(area.Width) * area.Height,
                                                        Rgba8Of(SceneLabelAreas[label].Background));
    }
}

void TPageScenePainter::PaintFixed(TPixelImage& target, const TDeviceGrid& grid, bool signsShown)
{
    if (grid.IsIdentity()) {
        const std::vector<std::uint32_t>& fixed = signsShown ? shown_ : blank_;
        std::copy(fixed.begin(), fixed.end(), target.Data());
        return;
    }
    KeepLabelsFor(grid);
    PaintPanelBackground(target, PanelColor, grid);
    for (std::size_t i = 0; i < SceneFixedElementCount; ++i) {
        const TFixedElement& element = SceneFixedElements[i];
        if (element.Label < 0) {
            PaintShape(target, element.Shape, grid);
            continue;
        }
        const TSceneLabelArea& label = SceneLabelAreas[element.Label];
        // The caption's buffer is left untouched here, so the sign can be shown again without
        // being redrawn.
        if (label.Sign && !signsShown) {
            FillPixels(target.Buffer(), grid.DeviceRect(label.Blank), Rgba8Of(label.Background));
            continue;
        }
        // The caption as the page drew it, background and all.
        const TPixelRect area = LabelArea(grid, element.Label);
        const TPixelBuffer caption{labels_[static_cast<std::size_t>(element.Label)].data(), area.Width, area.Height,
                                   area.Width};
        const TPixelBuffer pixels = target.Buffer();
        // Only the part inside the target is copied. With area.Left at -3 and shown.Left at 0,
        // each row starts 3 pixels into the caption.
        const TPixelRect shown = area.Intersected(target.Rect());
        for (int row = shown.Top; row < shown.Bottom(); ++row)
            std::copy_n(caption.Row(row - area.Top) + (shown.Left - area.Left), shown.Width,
                        pixels.Row(row) + shown.Left);
    }
}

}  // namespace keilfeld::web
