#pragma once
// The scene panel as pixels: 600 x 710, its black background and bevel, the fixed scene
// elements, and on top whatever the run has drawn on the paint box since the last repaint.

#include "canvas.hpp"
#include "graphic_elements.hpp"
#include "scene_layout.hpp"

#include <QImage>
#include <QRect>
#include <QString>

#include <vector>

namespace keilfeld {

class TSceneSurface {
public:
    static constexpr int Width = 600;
    static constexpr int Height = 710;
    static constexpr QRect PaintBoxRect{0, 0, 600, 703};  // PaintBox1 in the panel

    TSceneSurface();
    // The canvas draws into this object's own image.
    TSceneSurface(const TSceneSurface&) = delete;
    TSceneSurface& operator=(const TSceneSurface&) = delete;

    const QImage& Image() const { return image_; }
    // PaintBox1's canvas.
    TCanvas& Canvas() { return canvas_; }

    // Repaints the background and the fixed elements over area, wiping every drawing there.
    void Repaint(QRect area = QRect(0, 0, Width, Height));

    // Changes the caption of a sign label (Label1, Label2, Label4). The label resizes to
    // the new caption; the area it covered before and after is repainted.
    void SetLabelCaption(const char* labelName, const QString& caption);
    QString LabelCaption(const char* labelName) const;

    // Area changed since the last call (drawings and repaints), in panel coordinates.
    QRect TakeDirty();

private:
    void ComposeFixed();

    QImage image_;
    TCanvas canvas_;
    std::vector<TSceneElement> elements_;  // the fixed elements, captions as they are now
    QImage fixed_;                         // background and fixed elements, nothing drawn
    QRect dirty_;
};

}  // namespace keilfeld
