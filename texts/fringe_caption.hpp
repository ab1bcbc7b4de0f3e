#pragma once
// The fringes' caption beside their curve, UTF-8. It takes the profile's figures rather than
// the profile, so that the texts link no simulation: a program links one of its two variants.

#include <string>

namespace keilfeld {

// "7 Maxima, Abstand 23 px" (the mean spacing rounded half away from zero), "1 Maximum",
// "Keine Interferenzstreifen", or "Noch keine Welle am Schirm" while no drawn half reaches
// the screen (reached false).
std::string FringeCaption(bool reached, int maximumCount, double meanSpacing);

}  // namespace keilfeld
