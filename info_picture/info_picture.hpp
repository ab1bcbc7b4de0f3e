#pragma once
// The info panel's picture: what experiment the simulation reproduces and what it shows.

#include <QImage>

namespace keilfeld {

inline constexpr int InfoPictureWidth = 794;
inline constexpr int InfoPictureHeight = 614;

// Drawn from code; 794 x 614 at scale 1, 24 bits per pixel. At another scale the same
// picture is drawn at that many device pixels per pixel, text and lines at that resolution.
QImage RenderInfoPicture(double scale = 1.0);

}  // namespace keilfeld
