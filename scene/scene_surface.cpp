#include "scene/scene_surface.hpp"

#include "scene/charge_signs.hpp"

namespace keilfeld {

namespace {
// An RGB32 image over pixels kept elsewhere, so that Qt shows them where they are.
QImage ImageOver(const TPixelImage& pixels)
{
    // Qt only reads them: the picture's own code writes them.
    return QImage(reinterpret_cast<uchar*>(const_cast<std::uint32_t*>(pixels.Data())), pixels.Width(), pixels.Height(),
                  pixels.Width() * 4, QImage::Format_RGB32);
}

// The pixels shown as an image; none when they are the model's.
QImage DisplayImageOver(const TScenePicture& picture)
{
    return &picture.Shown() != &picture.Model() ? ImageOver(picture.Shown()) : QImage();
}
}  // namespace

TSceneSurface::TSceneSurface(TScenePicture* picture)
    : own_(picture ? nullptr : std::make_unique<TScenePicture>(DesktopPixel, std::make_unique<TLayoutScenePainter>())),
      picture_(picture ? *picture : *own_),
      image_(ImageOver(picture_.Model())),
      display_(DisplayImageOver(picture_))
{
}

QString TSceneSurface::LabelCaption(TSceneLabel label) const
{
    return (static_cast<TLayoutScenePainter&>(picture_.Painter()).Layout(picture_.SignsShown()).*label).Caption;
}

void TSceneSurface::SetDisplayScale(double scale)
{
    picture_.SetDisplayScale(scale);
    display_ = DisplayImageOver(picture_);
}

void TSceneSurface::SetLightView(bool light)
{
    picture_.SetLightView(light);
    display_ = DisplayImageOver(picture_);
}

QRegion TSceneSurface::TakeDisplayDirtyRegion()
{
    // Repaints are rare and come as rectangles of their own.
    QRegion region = ToQRegion(picture_.TakeShownBands());
    if (const TPixelRect repainted = picture_.TakeShownRepainted(); !repainted.IsEmpty())
        region += ToQRect(repainted);
    return region;
}

}  // namespace keilfeld
