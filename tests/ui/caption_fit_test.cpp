// No caption is cut: at every zoom step and at the fit zooms of common screens, every
// control's caption fits the room its style gives it, and every painted label fits its box
// on its panel.

#include "scene/graphic_elements.hpp"
#include "scene/scene_layout.hpp"
#include "tests/ui/form_fixture.hpp"
#include "ui/form_layout.hpp"
#include "ui/zoom.hpp"

#include <QAbstractButton>
#include <QFontMetrics>
#include <QStyleOptionButton>

#include <algorithm>
#include <string>
#include <vector>

namespace keilfeld::testing {
namespace {

struct TZoomCase {
    std::string Name;
    double Zoom;
};

// 50 % to 400 % in steps, then fit on screens a class may have: full screen, and maximised
// under a title bar and a task bar.
std::vector<TZoomCase> ZoomCases()
{
    std::vector<TZoomCase> cases;
    for (double zoom = MinZoom; zoom <= MaxZoom + 1e-9; zoom += ZoomStep)
        cases.push_back({std::to_string(int(zoom * 100)) + " %", zoom});
    const QSize screens[] = {{1280, 720}, {1366, 768}, {1920, 1080}, {2560, 1440}, {3840, 2160}};
    for (const QSize screen : screens) {
        const std::string name = std::to_string(screen.width()) + "x" + std::to_string(screen.height());
        cases.push_back({"fit, full screen " + name, FitZoom(screen, ClassicLayoutSize)});
        cases.push_back({"fit, maximised " + name, FitZoom(screen - QSize(0, 31 + 32), ClassicLayoutSize)});
    }
    return cases;
}

// How wide the caption's ink and advance reach from where the text starts.
int TextReach(const QFont& font, const QString& text)
{
    const QFontMetrics metrics(font);
    return std::max(metrics.horizontalAdvance(text), metrics.boundingRect(text).right() + 1);
}

using CaptionFitTest = FormTest;

TEST_F(CaptionFitTest, EveryCaptionFitsItsControlAtEveryZoom)
{
    auto buttons = form->findChildren<QAbstractButton*>();
    // The window's own, placed by the layout; the series' tool window lays its buttons out.
    buttons.removeIf([this](const QAbstractButton* button) { return button->window() != form.get(); });
    ASSERT_EQ(buttons.size(), 15);  // eight buttons, seven check boxes
    for (const TZoomCase& zoomCase : ZoomCases()) {
        form->WindowZoom.Set({false, zoomCase.Zoom, false});
        for (const QAbstractButton* button : buttons) {
            const bool box = button->inherits("QCheckBox");
            QStyleOptionButton option;
            option.initFrom(button);
            option.text = button->text();
            const QRect room = button->style()->subElementRect(
                box ? QStyle::SE_CheckBoxContents : QStyle::SE_PushButtonContents, &option, button);
            const QFontMetrics metrics(button->font());
            EXPECT_LE(TextReach(button->font(), button->text()), room.width())
                << zoomCase.Name << ": " << button->text().toStdString();
            EXPECT_LE(metrics.ascent() + metrics.descent(), room.height())
                << zoomCase.Name << ": " << button->text().toStdString();
        }
    }
}

TEST(PaintedLabelFitTest, EveryPaintedLabelFitsItsBoxOnItsPanelAtEveryZoom)
{
    struct TPanelLabels {
        const char* Panel;
        QSize Size;
        std::vector<TLabelSpec> Labels;
    };
    std::vector<TPanelLabels> panels = {
        {"control panel",
         layout::ControlPanel.Bounds.size(),
         {layout::ControlPanelLabels().begin(), layout::ControlPanelLabels().end()}},
        {"info panel",
         layout::InfoPanel.Bounds.size(),
         {layout::InfoPanelLabels().begin(), layout::InfoPanelLabels().end()}},
        {"scene", layout::ScenePanel.Bounds.size(), {}},
    };
    for (const TSceneElement& element : SceneElements())
        if (const auto* label = std::get_if<TLabelSpec>(&element))
            panels.back().Labels.push_back(*label);

    for (const TZoomCase& zoomCase : ZoomCases()) {
        const TDeviceGrid grid{zoomCase.Zoom};
        for (const TPanelLabels& panel : panels) {
            const QRect face(QPoint(0, 0), ScaledSize(panel.Size, zoomCase.Zoom));
            for (const TLabelSpec& label : panel.Labels) {
                // At 100 % the label clips its caption to its box; at any other scale the
                // caption may run past the box but not past the panel's bevel.
                const QRect box = DeviceRect(grid, LabelBounds(label));
                const QRect inside =
                    face.adjusted(grid.LineWidth(), grid.LineWidth(), -grid.LineWidth(), -grid.LineWidth());
                const QFont font = LabelFont(label, grid, inside.right() + 1 - box.left());
                const QFontMetrics metrics(font);
                const std::string what = zoomCase.Name + ": " + panel.Panel + " " + label.Caption.toStdString();
                const QRect text(box.topLeft(), QSize(TextReach(font, label.Caption), metrics.height()));
                EXPECT_TRUE(inside.contains(text)) << what;
                if (grid.IsIdentity()) {
                    EXPECT_LE(text.width(), box.width()) << what;
                }
            }
        }
    }
}

}  // namespace
}  // namespace keilfeld::testing
