#pragma once
// The scene panel's picture for the desktop: Qt's view of a TScenePicture (images over its
// pixels, regions of what changed) with the fixed elements painted from the layout in Qt's
// fonts. The picture is a session's, or, for tests and tools that need only a picture, the
// surface's own.

#include "scene/canvas.hpp"
#include "scene/display_copy.hpp"
#include "scene/image_canvas.hpp"
#include "scene/layout_scene_painter.hpp"
#include "scene/scene_geometry.hpp"
#include "scene/scene_layout.hpp"
#include "scene/scene_picture.hpp"

#include <QImage>
#include <QRect>
#include <QRegion>
#include <QString>

#include <functional>
#include <memory>

namespace keilfeld {

// The desktop's pixel layout (RGB32), in which Qt shows its pictures.
inline std::uint32_t DesktopPixel(std::uint32_t color) { return Rgb32Of(color); }

class TSceneSurface {
public:
    static constexpr int Width = SceneWidth;
    static constexpr int Height = SceneHeight;
    static constexpr QRect PaintBoxRect{ScenePaintBox.Left, ScenePaintBox.Top, ScenePaintBox.Width,
                                        ScenePaintBox.Height};  // PaintBox1 in the panel

    // A picture of its own.
    TSceneSurface() : TSceneSurface(nullptr) {}
    // The view of picture, which was made with the desktop's layout painter and pixel layout;
    // none: a picture of its own.
    explicit TSceneSurface(TScenePicture* picture);
    // The images lie over the picture's pixels.
    TSceneSurface(const TSceneSurface&) = delete;
    TSceneSurface& operator=(const TSceneSurface&) = delete;

    TScenePicture& Picture() { return picture_; }
    const QImage& Image() const { return image_; }
    // PaintBox1's canvas, handed out to draw on.
    TCanvas& Canvas() { return picture_.Canvas(); }

    // Called whenever the picture is about to change (the canvas handed out, a repaint, a new
    // display scale), so that a screen can wake up for it instead of watching all the time.
    void SetChangeObserver(std::function<void()> observer) { picture_.SetChangeObserver(std::move(observer)); }

    // Repaints the background and the fixed elements over area, wiping every drawing there.
    void Repaint(QRect area = QRect(0, 0, Width, Height)) { picture_.Repaint(ToPixelRect(area)); }

    // The charge signs (Label1, Label2, Label4) shown or blanked; their areas are repainted.
    void SetSignsShown(bool shown) { picture_.SetSignsShown(shown); }
    // A label's caption as the scene shows it now.
    QString LabelCaption(TSceneLabel label) const;

    // Area changed since the last call (drawings and repaints), in panel coordinates.
    QRect TakeDirty() { return ToQRect(picture_.TakeDirty()); }

    // The scale of the display copy (zoom times device pixel ratio). A new scale builds the
    // copy afresh from the model: fixed elements at the new resolution, drawings as marks.
    void SetDisplayScale(double scale);
    const TDeviceGrid& DisplayGrid() const { return picture_.DisplayGrid(); }
    // The display copy itself; none at scale 1.
    const TDisplayCopy* DisplayCopy() const { return picture_.DisplayCopy(); }
    // "Helle Darstellung": the light view shown (TScenePicture::SetLightView).
    void SetLightView(bool light);
    // What the screen shows: the model itself at scale 1 in the dark view, else the display
    // copy or the light view.
    const QImage& DisplayImage() const { return &picture_.Shown() == &picture_.Model() ? image_ : display_; }
    // Area of DisplayImage() changed since the last call; takes the model's too.
    QRect TakeDisplayDirty() { return ToQRect(picture_.TakeShownDirty()); }
    // The same as bands of changed rows, which is all a screen needs to show again.
    QRegion TakeDisplayDirtyRegion();

private:
    std::unique_ptr<TScenePicture> own_;
    TScenePicture& picture_;
    QImage image_;    // over the model's pixels
    QImage display_;  // over the pixels shown, when they are not the model's
};

}  // namespace keilfeld
