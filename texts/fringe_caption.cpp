/*
 * Words the fringe figures as a caption and supplies the variants for hidden halves and a changed
 * voltage.
 */
#include "texts/fringe_caption.hpp"

#include <cmath>

namespace keilfeld {

std::string FringeCaption(bool reached, int maximumCount, double meanSpacing)
{
    // Comes before the count, because 0 maxima would otherwise read as a screen without fringes.
    if (!reached)
        return "Noch keine Welle am Schirm";
    switch (maximumCount) {
    case 0: return "Keine Interferenzstreifen";
    case 1: return "1 Maximum";
    default:
        return std::to_string(maximumCount) + " Maxima, Abstand " + std::to_string(std::lround(meanSpacing)) + " px";
    }
}

std::string NoHalfChosenCaption() { return "Keine Wellenfront gewählt"; }

std::string CaptionAtVoltage(const std::string& caption, const std::string& voltageReadout)
{
    return caption + " (bei " + voltageReadout + ")";
}

}  // namespace keilfeld
