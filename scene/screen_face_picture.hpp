#pragma once
// The face-on screen's pictures, painted into the panel's image: the face (a photograph of the
// screen's brightness, or the electrons' film), under it the curve or the histogram of hits
// with the curve scaled to them, and the build-up's small copies. From the landing's whole-
// number weights, not the profile's floats, so that every front end paints the same pixels.
// The texts are the front ends' (screen_face_geometry.hpp says where).

#include "scene/color_values.hpp"
#include "scene/electron_screen.hpp"
#include "scene/pixel_image.hpp"
#include "simulation/electron_landing.hpp"

namespace keilfeld {

struct TScreenFaceContent {
    const TElectronLanding& Landing;  // the intensity on the screen as weights
    const TElectronScreen& Electrons;
    bool FringesShown = false;
    bool ElectronsShown = false;
};

// The panel's colour, and what the face shows per hit.
inline constexpr TColor ScreenFacePanelColor = RGBColor(45, 0, 45);  // as the control panel's
TColor FilmColor(std::uint32_t hits);

// Paints the whole panel (its size: ScreenFacePanelRect) into image.
void PaintScreenFace(TPixelImage& image, const TScreenFaceContent& content);
// The same for what a session shows.
void PaintScreenFace(TPixelImage& image, const class TSceneSession& session);

}  // namespace keilfeld
