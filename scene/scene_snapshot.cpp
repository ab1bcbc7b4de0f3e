/*
 * Renders a session's scene into a new QImage at the model's size, whatever scale the display
 * uses: the pixels first, then the fringes over them.
 */
#include "scene/scene_snapshot.hpp"

#include "scene/fringe_drawing.hpp"
#include "scene/light_view.hpp"

#include <QPainter>

namespace keilfeld {

QImage SceneSnapshot(const TSceneSession& session, const QString& caption)
{
    const TScenePicture& scene = session.Picture();
    const TPixelImage& model = scene.Model();
    QImage picture(model.Width(), model.Height(), QImage::Format_RGB32);
    // The last field counts 32-bit pixels, while bytesPerLine() counts bytes.
    const TPixelBuffer target{reinterpret_cast<std::uint32_t*>(picture.bits()), picture.width(), picture.height(),
                              picture.bytesPerLine() / 4};
    if (scene.LightView())
        PaintLightView(target, model.Buffer(), model.Rect());
    else
        CopyPixels(target, model.Buffer(), model.Rect());
    if (session.FringesShown()) {
        // The painter's block ends before picture is returned.
        QPainter painter(&picture);
        PaintFringes(painter, session.Fringes(), caption, scene.LightView());
    }
    return picture;
}

}  // namespace keilfeld
