#include "scene/scene_surface.hpp"

#include "scene/charge_signs.hpp"

namespace keilfeld {

namespace {
// An RGB32 image over pixels kept elsewhere, so that Qt shows them where they are.
QImage ImageOver(TPixelImage& pixels)
{
    return QImage(reinterpret_cast<uchar*>(pixels.Data()), pixels.Width(), pixels.Height(), pixels.Width() * 4,
                  QImage::Format_RGB32);
}
}  // namespace

TSceneSurface::TSceneSurface(TScenePicture* picture)
    : own_(picture ? nullptr : std::make_unique<TScenePicture>(DesktopPixel, std::make_unique<TLayoutScenePainter>())),
      picture_(picture ? *picture : *own_),
      image_(ImageOver(picture_.Model()))
{
    if (picture_.DisplayCopy())
        display_ = ImageOver(const_cast<TPixelImage&>(picture_.DisplayCopy()->Image()));
}

QString TSceneSurface::LabelCaption(TSceneLabel label) const
{
    return (static_cast<TLayoutScenePainter&>(picture_.Painter()).Layout(picture_.SignsShown()).*label).Caption;
}

void TSceneSurface::SetDisplayScale(double scale)
{
    picture_.SetDisplayScale(scale);
    display_ = picture_.DisplayCopy() ? ImageOver(const_cast<TPixelImage&>(picture_.DisplayCopy()->Image())) : QImage();
}

QRegion TSceneSurface::TakeDisplayDirtyRegion()
{
    // Repaints are rare and come as rectangles of their own.
    QRegion region;
    if (!picture_.DisplayCopy()) {
        region = ToQRegion(picture_.TakeDrawnBands());
        if (const TPixelRect repainted = picture_.TakeRepainted(); !repainted.IsEmpty())
            region += ToQRect(repainted);
        return region;
    }
    picture_.TakeDirty();
    TDisplayCopy& copy = *picture_.DisplayCopy();
    region = ToQRegion(copy.TakeDrawnBands());
    if (const TPixelRect repainted = copy.TakeRepainted(); !repainted.IsEmpty())
        region += ToQRect(repainted);
    return region;
}

}  // namespace keilfeld
