#pragma once
// The window's stored layout: the form, its panels, and every control and graphic element
// on the control and info panels, as tables. The scene panel's elements belong to the scene.

#include "colors.hpp"
#include "graphic_elements.hpp"

#include <QRect>

#include <span>

namespace keilfeld::layout {

struct TFormSpec {
    const char* Caption;
    QRect RestoredBounds;  // outer rectangle
    TColor Color;
    TFontSpec Font;
};

struct TPanelSpec {
    const char* Name;
    QRect Bounds;
    TColor Color;
};

enum class TControlKind { Button, ScrollBar, Edit, CheckBox };

struct TScrollBarSpec {
    int Min, Max, Position, SmallChange, LargeChange;
};

struct TControlSpec {
    const char* Name;
    TControlKind Kind;
    QRect Bounds;
    const char* Caption;         // buttons and check boxes
    const char* AccessibleName;  // what a screen reader announces
    bool Visible;
    TFontSpec Font;
    TScrollBarSpec Bar;  // scroll bars only
    bool Checked;        // check boxes only
};

extern const TFormSpec Form;
// Lowest first: each later panel lies above the earlier ones.
extern const TPanelSpec Panels[3];

// Control panel (Panel2): graphic elements, then the controls in tab order.
std::span<const TShapeSpec> ControlPanelShapes();
std::span<const TLabelSpec> ControlPanelLabels();
std::span<const TControlSpec> ControlPanelControls();

// Info panel (Panel3).
inline constexpr QPoint InfoPictureTopLeft{23, 23};
std::span<const TLabelSpec> InfoPanelLabels();
const TControlSpec& InfoPanelButton();

}  // namespace keilfeld::layout
