#pragma once
// The fringes' caption beside their curve, UTF-8. It takes the profile's figures rather than
// the profile, so that the texts link no simulation: a program links one of its two variants.

#include <string>

namespace keilfeld {

// "7 Maxima, Abstand 23 px" (the mean spacing rounded half away from zero), "1 Maximum",
// "Keine Interferenzstreifen", or "Noch keine Welle am Schirm" while no drawn half reaches
// the screen (reached false).
std::string FringeCaption(bool reached, int maximumCount, double meanSpacing);

// In place of the caption while neither half is drawn: nothing can reach the screen, and
// "no wave yet" would be wrong while the waves are only hidden.
std::string NoHalfChosenCaption();

// A held run's caption after the voltage was changed: the fringes are still those of the
// voltage the run last stepped at, readout as the voltage readout has it ("5,0").
std::string CaptionAtVoltage(const std::string& caption, const std::string& voltageReadout);

}  // namespace keilfeld
