#pragma once
// What the scene shows, in words, for a screen reader: whether a run goes on or holds, how
// many wave fronts are under way, the voltage as the readout shows it, and which halves of
// the wave fronts are drawn; with "Intensität am Schirm" on, the maxima on the screen. UTF-8.

#include <string>

namespace keilfeld {

struct TSceneState {
    bool RunExecuting;
    bool Paused;
    int ActiveWaveFronts;  // of the run, counted at the end of its last step
    std::string Voltage;   // as the readout writes it
    bool LeftHalf, RightHalf;
    std::string Fringes = {};  // what "Intensität am Schirm" shows; empty while it is off
};

std::string DescribeScene(const TSceneState& state);

}  // namespace keilfeld
