#pragma once
// What the scene shows, in words, for a screen reader: whether a run goes on or holds, how
// many wave fronts are under way, the voltage as the readout shows it, and which halves of
// the wave fronts are drawn; with "Intensität am Schirm" on, the maxima on the screen.

#include <QString>

namespace keilfeld {

struct TSceneState {
    bool RunExecuting;
    bool Paused;
    int ActiveWaveFronts;  // of the run, counted at the end of its last step
    QString Voltage;       // as the readout writes it
    bool LeftHalf, RightHalf;
    QString Fringes = {};  // what "Intensität am Schirm" shows; empty while it is off
};

QString DescribeScene(const TSceneState& state);

}  // namespace keilfeld
