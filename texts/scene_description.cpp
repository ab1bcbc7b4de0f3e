/*
 * Joins whole sentences about the run, the voltage, the drawn halves and, where given, the fringes
 * into one description. It reads nothing but the state passed in, so equal states give equal text.
 */
#include "texts/scene_description.hpp"

namespace keilfeld {

namespace {

std::string RunPart(const TSceneState& state)
{
    // Without a run the pause flag and the wave front count are not looked at, so they may hold
    // anything sensible or stale.
    if (!state.RunExecuting)
        return "Keine Simulation läuft.";
    const std::string fronts = state.ActiveWaveFronts == 1
                                   ? "1 Wellenfront unterwegs"
                                   : std::to_string(state.ActiveWaveFronts) + " Wellenfronten unterwegs";
    return (state.Paused ? "Simulation angehalten, " : "Simulation läuft, ") + fronts + ".";
}

const char* HalvesPart(const TSceneState& state)
{
    if (state.LeftHalf && state.RightHalf)
        return "Gezeichnet werden beide Hälften der Wellenfronten.";
    if (state.LeftHalf)
        return "Gezeichnet wird nur die linke Hälfte der Wellenfronten.";
    if (state.RightHalf)
        return "Gezeichnet wird nur die rechte Hälfte der Wellenfronten.";
    return "Keine Hälfte der Wellenfronten wird gezeichnet.";
}

}  // namespace

std::string DescribeScene(const TSceneState& state)
{
    std::string description = RunPart(state) + " Ablenkspannung " + state.Voltage + ". " + HalvesPart(state);
    // An empty text drops the whole sentence, so no heading is left without its content.
    if (!state.Fringes.empty())
        description += " Intensität am Schirm: " + state.Fringes + ".";
    return description;
}

}  // namespace keilfeld
