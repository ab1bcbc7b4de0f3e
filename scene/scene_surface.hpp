#pragma once
// The scene panel as pixels: 600 x 710, its black background and bevel, the fixed scene
// elements, and on top whatever the run has drawn on the paint box since the last repaint.
// That picture is the model; at a display scale other than 1 a display copy at the screen's
// resolution follows every drawing and repaint, and is what the screen shows.

#include "canvas.hpp"
#include "image_canvas.hpp"
#include "display_copy.hpp"
#include "graphic_elements.hpp"
#include "scene_layout.hpp"

#include <QImage>
#include <QRect>
#include <QRegion>
#include <QString>

#include <functional>
#include <memory>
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
    // PaintBox1's canvas, handed out to draw on.
    TCanvas& Canvas()
    {
        NotifyChange();
        return canvas_;
    }

    // Called whenever the picture is about to change (the canvas handed out, a repaint, a new
    // display scale), so that a screen can wake up for it instead of watching all the time.
    void SetChangeObserver(std::function<void()> observer) { changeObserver_ = std::move(observer); }

    // Repaints the background and the fixed elements over area, wiping every drawing there.
    void Repaint(QRect area = QRect(0, 0, Width, Height));

    // Changes the caption of a label (the signs: Label1, Label2, Label4). The label resizes
    // to the new caption; the area it covered before and after is repainted.
    void SetLabelCaption(TSceneLabel label, const QString& caption);
    QString LabelCaption(TSceneLabel label) const;

    // Area changed since the last call (drawings and repaints), in panel coordinates.
    QRect TakeDirty();

    // The scale of the display copy (zoom times device pixel ratio). A new scale builds the
    // copy afresh from the model: fixed elements at the new resolution, drawings as marks.
    void SetDisplayScale(double scale);
    const TDeviceGrid& DisplayGrid() const { return grid_; }
    // The display copy itself; none at scale 1.
    const TDisplayCopy* DisplayCopy() const { return displayCopy_.get(); }
    // What the screen shows: the model itself at scale 1, else the display copy.
    const QImage& DisplayImage() const { return grid_.IsIdentity() ? image_ : display_; }
    // Area of DisplayImage() changed since the last call; takes the model's too.
    QRect TakeDisplayDirty();
    // The same as bands of changed rows, which is all a screen needs to show again.
    QRegion TakeDisplayDirtyRegion();

private:
    void NotifyChange()
    {
        if (changeObserver_)
            changeObserver_();
    }
    void ComposeFixed();
    void ComposeDisplayFixed();

    QImage image_;
    TImageCanvas canvas_;
    TSceneLayout layout_;  // the fixed elements, captions as they are now
    QImage fixed_;                         // background and fixed elements, nothing drawn
    QRect dirty_;

    TDeviceGrid grid_;
    std::unique_ptr<TDisplayCopy> displayCopy_;  // none at scale 1
    QImage display_;                             // the display copy's pixels, shown
    std::function<void()> changeObserver_;
};

}  // namespace keilfeld
