/*
 * Holds the window's fixed layout as constant tables: the form, its three panels, and the shapes
 * and labels of the control and info panels. The element tables stay private here and are reached
 * through the span functions at the end, whose element types are those a TPanel takes and paints
 * in table order, shapes before labels.
 */
#include "ui/form_layout.hpp"

#include "scene/scene_geometry.hpp"

namespace keilfeld::layout {

namespace {
// Positions count from the panel's own top left, not the window's. Each rectangle is 1 pixel high
// and so appears as a horizontal line; x 2 plus width 239 ends at 241, the control panel's full
// width.
const TShapeSpec controlShapes[] = {
    {.Name = "Shape5",
     .Kind = TShapeKind::stRectangle,
     .Bounds = TPixelRect{1, 208, 239, 1},
     .Brush = clWhite,
     .PenColor = clWhite},
    {.Name = "Shape7",
     .Kind = TShapeKind::stRectangle,
     .Bounds = TPixelRect{2, 336, 239, 1},
     .Brush = clWhite,
     .PenColor = clWhite},
    {.Name = "Shape6",
     .Kind = TShapeKind::stRectangle,
     .Bounds = TPixelRect{2, 480, 239, 1},
     .Brush = clWhite,
     .PenColor = clWhite},
};

const TLabelSpec controlLabels[] = {
    {.Name = "Label3", .TopLeft = QPoint(24, 72), .Caption = "Ablenkspannung im Keilfeld", .Font = WhiteBold13},
    {.Name = "Label11", .TopLeft = QPoint(24, 88), .Caption = "(relative Einheiten)", .Font = WhiteRegular13},
    {.Name = "Label5", .TopLeft = QPoint(16, 248), .Caption = "Simulationsgeschwindigkeit", .Font = WhiteBold13},
    {.Name = "Label6", .TopLeft = QPoint(17, 264), .Caption = "-", .Font = {"MS Sans Serif", 32, true, clWhite}},
    {.Name = "Label7", .TopLeft = QPoint(194, 270), .Caption = "+", .Font = {"MS Sans Serif", 24, true, clWhite}},
    {.Name = "Label8", .TopLeft = QPoint(48, 368), .Caption = "Wellenfronten", .Font = WhiteBold13},
};

const TLabelSpec infoLabels[] = {
    {.Name = "Label10", .TopLeft = QPoint(672, 680), .Caption = "Keilfeld, Lehrsimulation", .Font = WhiteRegular13},
};
}  // namespace

const TFormSpec Form{
    .Caption = "Elektronenoptisches Keilfeld nach Morvaldt und Tesker",
    .RestoredBounds = QRect(206, 347, 1189, 1257),
    .Color = RGBColor(93, 93, 93),
    .Font = {"MS Sans Serif", 11, false, clWindowText},
};

const TPanelSpec ScenePanel{.Name = "Panel1", .Bounds = QRect(8, 0, SceneWidth, SceneHeight), .Color = clBlack};
const TPanelSpec ControlPanel{
    .Name = "Panel2", .Bounds = QRect(608, 0, 241, SceneHeight), .Color = RGBColor(45, 0, 45)};
// Spans both panels beneath it: its right edge, 8 + 841 = 849, is also the control panel's, 608 +
// 241.
const TPanelSpec InfoPanel{.Name = "Panel3", .Bounds = QRect(8, 0, 841, 713), .Color = RGBColor(60, 0, 60)};

// The spans point into tables that last as long as the program, so a caller may keep them.
std::span<const TShapeSpec> ControlPanelShapes() { return controlShapes; }
std::span<const TLabelSpec> ControlPanelLabels() { return controlLabels; }
std::span<const TLabelSpec> InfoPanelLabels() { return infoLabels; }

}  // namespace keilfeld::layout
