#pragma once
// The words of the single electrons and the face-on screen: counts with the German thousands
// point ("70.000 Elektronen"), the rate's label, the build-up's stages, and what a screen
// reader says of the panel. UTF-8.

#include <cstdint>
#include <string>

namespace keilfeld {

inline constexpr const char* ScreenFaceTitle = "Schirmbild";
inline constexpr const char* ElectronsCaption = "Einzelelektronen";
inline constexpr const char* ClearScreenCaption = "Schirm löschen";
inline constexpr const char* ElectronStagesTitle = "Aufbau des Bildes";
inline constexpr const char* ElectronRateName = "Elektronen pro Sekunde";

// A whole number with a point between each three digits: 70000 -> "70.000".
std::string GroupedNumber(std::uint64_t n);
// "1 Elektron", "0 Elektronen", "3.412 Elektronen".
std::string ElectronCountText(std::uint64_t count);
// "Elektronen pro Sekunde: 1.000".
std::string ElectronRateText(int rate);
// What a screen reader says of the face-on screen: the count and the stage passed last.
// "Schirmbild: 3.412 Elektronen, Stufe 3.000 erreicht"; before the first stage without it.
std::string ElectronScreenDescription(std::uint64_t count, int stagesReached);

}  // namespace keilfeld
