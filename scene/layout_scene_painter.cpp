/*
 * Paints the scene's fixed picture from one of two layouts built once, with the charge signs and
 * with them blanked. PaintFixed wraps the target's own memory in a QImage, lays down the black
 * panel and visits the elements in paint order over it.
 */
#include "scene/layout_scene_painter.hpp"

#include "scene/charge_signs.hpp"
#include "scene/image_canvas.hpp"
#include "scene/shapes.hpp"

#include <QImage>

#include <type_traits>
#include <variant>

namespace keilfeld {

namespace {
constexpr TColor PanelColor = clBlack;

// The layout's elements in their paint order.
void PaintElements(QImage& target, const TSceneLayout& layout, const TDeviceGrid& grid)
{
    for (const TSceneElementField& field : ScenePaintOrder())
        std::visit(
            [&](auto member) {
                const auto& element = layout.*member;
                // element is a const reference, so its type is decayed first; compared as it is,
                // no shape would match.
                if constexpr (std::is_same_v<std::decay_t<decltype(element)>, TShapeSpec>)
                    PaintShape(target, element, grid);
                else
                    PaintLabel(target, element, PanelColor, grid);
            },
            field);
}
}  // namespace

TLayoutScenePainter::TLayoutScenePainter() : shown_(SceneLayoutWithSigns(true)), blank_(SceneLayoutWithSigns(false))
{
    // A change of state must wipe the old sign and show the new one, so each sign gives both
    // rectangles, in unscaled layout pixels.
    for (const TChargeSign& sign : ChargeSigns()) {
        signAreas_.push_back(ToPixelRect(LabelBounds(shown_.*sign.Label)));
        signAreas_.push_back(ToPixelRect(LabelBounds(blank_.*sign.Label)));
    }
}

void TLayoutScenePainter::PaintFixed(TPixelImage& target, const TDeviceGrid& grid, bool signsShown)
{
    // Qt paints into the pixels where they are.
    QImage image(reinterpret_cast<uchar*>(target.Data()), target.Width(), target.Height(), target.Width() * 4,
                 QImage::Format_RGB32);
    PaintPanelBackground(image, PanelColor, grid);
    PaintElements(image, Layout(signsShown), grid);
}

}  // namespace keilfeld
