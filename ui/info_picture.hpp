#pragma once
// The info panel's picture: what experiment the simulation reproduces and what it shows.

#include <QImage>

namespace keilfeld {

inline constexpr int InfoPictureWidth = 794;
inline constexpr int InfoPictureHeight = 614;

// Drawn from code, once; 794 x 614, 24 bits per pixel.
QImage RenderInfoPicture();

}  // namespace keilfeld
