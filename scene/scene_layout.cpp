#include "scene_layout.hpp"

#include <array>

namespace keilfeld {

namespace {
constexpr TColor PlateColor = RGBColor(58, 105, 133);
constexpr TColor SignBackground = RGBColor(68, 105, 133);  // the plates' signs: red 68, not 58

constexpr TFontSpec WireSignFont{"MS Sans Serif", 11, true, clBlack};
constexpr TFontSpec PlateSignFont{"Arial", 35, true, clWindowText};
constexpr TFontSpec CaptionFont{"MS Sans Serif", 13, false, clWhite};

// PaintBox1 (0, 0, 600 x 703) paints nothing of its own and so has no entry.
const std::array<TSceneElement, 10> Elements{{
    TShapeSpec{"Shape1", TShapeKind::stCircle, QRect(292, 192, 18, 18), clRed, clBlack},
    TShapeSpec{"Shape2", TShapeKind::stRectangle, QRect(1, 168, 161, 65), PlateColor, clBlack},
    TShapeSpec{"Shape3", TShapeKind::stRectangle, QRect(438, 168, 161, 65), PlateColor, clBlack},
    TLabelSpec{"Label1", QPoint(297, 194), QStringLiteral("+"), WireSignFont, clRed},
    TLabelSpec{"Label4", QPoint(448, 178), QStringLiteral("-"), PlateSignFont, SignBackground},
    TLabelSpec{"Label2", QPoint(136, 178), QStringLiteral("-"), PlateSignFont, SignBackground},
    TLabelSpec{"Label9", QPoint(456, 680), QStringLiteral("Beobachtungsschirm"), CaptionFont, std::nullopt},
    TShapeSpec{"Shape4", TShapeKind::stRectangle, QRect(8, 702, 585, 9), clWhite, clBlack},
    TLabelSpec{"Label12", QPoint(312, 3), QStringLiteral("Elektronenquelle"), CaptionFont, std::nullopt},
    TShapeSpec{"Shape8", TShapeKind::stRectangle, QRect(294, 1, 13, 9), clWhite, clBlack},
}};
}  // namespace

std::span<const TSceneElement> SceneElements() { return Elements; }

}  // namespace keilfeld
