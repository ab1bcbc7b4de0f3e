#pragma once
// The window's stored layout: the form, its panels, and the graphic elements on the control
// and info panels, as tables. The controls are in the form's control table
// (form_controls.cpp); the scene panel's elements belong to the scene.

#include "scene/colors.hpp"
#include "scene/graphic_elements.hpp"

#include <QRect>

#include <span>

namespace keilfeld::layout {

inline constexpr TFontSpec SansBold13{"MS Sans Serif", 13, true, clWindowText};
inline constexpr TFontSpec WhiteBold13{"MS Sans Serif", 13, true, clWhite};
inline constexpr TFontSpec WhiteRegular13{"MS Sans Serif", 13, false, clWhite};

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

struct TScrollBarSpec {
    int Min = 0, Max = 0, Position = 0, SmallChange = 0, LargeChange = 0;
};

// What kind of control it is follows from the form's member it fills.
struct TControlSpec {
    const char* Name;
    QRect Bounds;
    const char* Caption = nullptr;         // buttons and check boxes
    const char* AccessibleName = nullptr;  // what a screen reader announces; none: the caption
    const char* ToolTip = nullptr;         // what it does, with its key where it has one
    bool Visible = true;
    TFontSpec Font = SansBold13;
    TScrollBarSpec Bar{};  // scroll bars only
    bool Checked = false;  // check boxes only
};

extern const TFormSpec Form;
// Lowest first: each later panel lies above the earlier ones.
extern const TPanelSpec ScenePanel;
extern const TPanelSpec ControlPanel;
extern const TPanelSpec InfoPanel;

// The keys that work anywhere in the window, as the panels' tool tip tells them.
inline constexpr const char* WindowKeysToolTip =
    "Vollbild ein/aus (F11)\nVergrößern (Strg+Plus)\nVerkleinern (Strg+Minus)\n100 % (Strg+0)\n"
    "Bild in die Zwischenablage (Strg+C)";

// Control panel: its graphic elements.
std::span<const TShapeSpec> ControlPanelShapes();
std::span<const TLabelSpec> ControlPanelLabels();

// Info panel.
inline constexpr QPoint InfoPictureTopLeft{23, 23};
std::span<const TLabelSpec> InfoPanelLabels();

}  // namespace keilfeld::layout
