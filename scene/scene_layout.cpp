/*
 * Holds the scene's fixed elements as one constant table, and their paint order as a separate list
 * of pointers to its fields. Painters apply that list to whichever TSceneLayout they hold, such as
 * a copy with altered signs, while SceneElements resolves it against this table for readers that
 * need only the values.
 */
#include "scene/scene_layout.hpp"

#include <array>
#include <vector>

namespace keilfeld {

namespace {
constexpr TColor PlateColor = RGBColor(58, 105, 133);
constexpr TColor SignBackground = RGBColor(68, 105, 133);  // the plates' signs: red 68, not 58

constexpr TFontSpec WireSignFont{"MS Sans Serif", 11, true, clBlack};
constexpr TFontSpec PlateSignFont{"Arial", 35, true, clWindowText};
constexpr TFontSpec CaptionFont{"MS Sans Serif", 13, false, clWhite};

// PaintBox1 (0, 0, 600 x 703) paints nothing of its own and so has no entry.
const TSceneLayout Layout{
    .Shape1 = {"Shape1", TShapeKind::stCircle, TPixelRect{292, 192, 18, 18}, clRed, clBlack},
    .Shape2 = {"Shape2", TShapeKind::stRectangle, TPixelRect{1, 168, 161, 65}, PlateColor, clBlack},
    .Shape3 = {"Shape3", TShapeKind::stRectangle, TPixelRect{438, 168, 161, 65}, PlateColor, clBlack},
    .Label1 = {"Label1", QPoint(297, 194), QStringLiteral("+"), WireSignFont, clRed},
    .Label4 = {"Label4", QPoint(448, 178), QStringLiteral("-"), PlateSignFont, SignBackground},
    .Label2 = {"Label2", QPoint(136, 178), QStringLiteral("-"), PlateSignFont, SignBackground},
    .Label9 = {"Label9", QPoint(456, 680), QStringLiteral("Beobachtungsschirm"), CaptionFont, std::nullopt},
    .Shape4 = {"Shape4", TShapeKind::stRectangle, TPixelRect{8, 702, 585, 9}, clWhite, clBlack},
    .Label12 = {"Label12", QPoint(312, 3), QStringLiteral("Elektronenquelle"), CaptionFont, std::nullopt},
    .Shape8 = {"Shape8", TShapeKind::stRectangle, TPixelRect{294, 1, 13, 9}, clWhite, clBlack},
};

// Later entries cover earlier ones, so each sign must come after the shape it lies on: Label1
// after Shape1, Label4 after Shape3, Label2 after Shape2. The size has to match the list: an extra
// entry does not compile, but a missing one would leave a null member pointer at the end, which
// visitors would dereference.
constexpr std::array<TSceneElementField, 10> PaintOrder{{
    &TSceneLayout::Shape1,
    &TSceneLayout::Shape2,
    &TSceneLayout::Shape3,
    &TSceneLayout::Label1,
    &TSceneLayout::Label4,
    &TSceneLayout::Label2,
    &TSceneLayout::Label9,
    &TSceneLayout::Shape4,
    &TSceneLayout::Label12,
    &TSceneLayout::Shape8,
}};
}  // namespace

const TSceneLayout& SceneLayout() { return Layout; }

std::span<const TSceneElementField> ScenePaintOrder() { return PaintOrder; }

std::span<const TSceneElement> SceneElements()
{
    // Built on the first call and kept until the program ends, so the returned span stays valid.
    // The elements are copies of the table's.
    static const std::vector<TSceneElement> elements = [] {
        std::vector<TSceneElement> inOrder;
        // The visit gives the field its real type, so each element lands in the matching
        // alternative of the variant.
        for (const TSceneElementField& field : PaintOrder)
            std::visit([&](auto member) { inOrder.emplace_back(Layout.*member); }, field);
        return inOrder;
    }();
    return elements;
}

}  // namespace keilfeld
