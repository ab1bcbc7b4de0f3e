#include "form_layout.hpp"

namespace keilfeld::layout {

namespace {
constexpr TFontSpec SansBold13{"MS Sans Serif", 13, true, clWindowText};
constexpr TFontSpec WhiteBold13{"MS Sans Serif", 13, true, clWhite};
constexpr TFontSpec WhiteRegular13{"MS Sans Serif", 13, false, clWhite};
constexpr TScrollBarSpec NoBar{};

const TShapeSpec controlShapes[] = {
    {"Shape5", TShapeKind::stRectangle, QRect(1, 208, 239, 1), clWhite, clWhite},
    {"Shape7", TShapeKind::stRectangle, QRect(2, 336, 239, 1), clWhite, clWhite},
    {"Shape6", TShapeKind::stRectangle, QRect(2, 480, 239, 1), clWhite, clWhite},
};

const TLabelSpec controlLabels[] = {
    {"Label3", QPoint(24, 72), "Ablenkspannung im Keilfeld", WhiteBold13, std::nullopt},
    {"Label11", QPoint(24, 88), "(relative Einheiten)", WhiteRegular13, std::nullopt},
    {"Label5", QPoint(16, 248), "Simulationsgeschwindigkeit", WhiteBold13, std::nullopt},
    {"Label6", QPoint(17, 264), "-", {"MS Sans Serif", 32, true, clWhite}, std::nullopt},
    {"Label7", QPoint(194, 270), "+", {"MS Sans Serif", 24, true, clWhite}, std::nullopt},
    {"Label8", QPoint(48, 368), "Wellenfronten", WhiteBold13, std::nullopt},
};

// In tab order.
const TControlSpec controls[] = {
    {"Button1", TControlKind::Button, QRect(54, 520, 133, 25), "Start", "Start", true, SansBold13, NoBar, false},
    {"Button4", TControlKind::Button, QRect(54, 560, 133, 25), "Weiter", "Weiter", false, SansBold13, NoBar, false},
    {"Button3", TControlKind::Button, QRect(54, 560, 133, 25), "Pause", "Pause", true, SansBold13, NoBar, false},
    {"ScrollBar1", TControlKind::ScrollBar, QRect(28, 120, 137, 12), nullptr, "Ablenkspannung", true, SansBold13,
     {0, 8000, 5000, 100, 1000}, false},
    {"Edit1", TControlKind::Edit, QRect(176, 113, 33, 22), nullptr, "Ablenkspannung in relativen Einheiten", true,
     SansBold13, NoBar, false},
    {"Ende", TControlKind::Button, QRect(54, 640, 133, 25), "Ende", "Ende", true, SansBold13, NoBar, false},
    {"Button5", TControlKind::Button, QRect(56, 600, 133, 25), "Info", "Info", true, SansBold13, NoBar, false},
    {"ScrollBar2", TControlKind::ScrollBar, QRect(37, 280, 150, 12), nullptr, "Simulationsgeschwindigkeit", true,
     SansBold13, {1, 40, 20, 1, 1}, false},
    {"CheckBox1", TControlKind::CheckBox, QRect(56, 400, 97, 17), "linke Seite", "linke Seite", true,
     WhiteRegular13, NoBar, true},
    {"CheckBox2", TControlKind::CheckBox, QRect(56, 424, 97, 17), "rechte Seite", "rechte Seite", true,
     WhiteRegular13, NoBar, true},
};

const TLabelSpec infoLabels[] = {
    {"Label10", QPoint(672, 680), "Keilfeld, Lehrsimulation", WhiteRegular13, std::nullopt},
};

const TControlSpec infoButton{"Button6", TControlKind::Button, QRect(344, 662, 153, 27), "Zur Simulation",
                              "Zur Simulation", true, SansBold13, NoBar, false};
}  // namespace

const TFormSpec Form{
    "Elektronenoptisches Keilfeld nach Morvaldt und Tesker",
    QRect(206, 347, 1189, 1257),
    RGBColor(93, 93, 93),
    {"MS Sans Serif", 11, false, clWindowText},
};

const TPanelSpec Panels[3] = {
    {"Panel1", QRect(8, 0, 600, 710), clBlack},
    {"Panel2", QRect(608, 0, 241, 710), RGBColor(45, 0, 45)},
    {"Panel3", QRect(8, 0, 841, 713), RGBColor(60, 0, 60)},
};

std::span<const TShapeSpec> ControlPanelShapes() { return controlShapes; }
std::span<const TLabelSpec> ControlPanelLabels() { return controlLabels; }
std::span<const TControlSpec> ControlPanelControls() { return controls; }
std::span<const TLabelSpec> InfoPanelLabels() { return infoLabels; }
const TControlSpec& InfoPanelButton() { return infoButton; }

}  // namespace keilfeld::layout
