/*
 * Builds the text a screen reader speaks for the scene from the passed state alone: the run's
 * sentence, the voltage, the halves' sentence and, if there is one, the fringes' text. Nothing is
 * kept between calls.
 */
#include "scene_description.hpp"

namespace keilfeld {

namespace {

QString RunPart(const TSceneState& state)
{
    // Without a run, Paused and ActiveWaveFronts are not looked at.
    if (!state.RunExecuting)
        return QStringLiteral("Keine Simulation läuft.");
    // Only 1 takes the singular; 0 reads "0 Wellenfronten unterwegs".
    const QString fronts = state.ActiveWaveFronts == 1
                               ? QStringLiteral("1 Wellenfront unterwegs")
                               : QStringLiteral("%1 Wellenfronten unterwegs").arg(state.ActiveWaveFronts);
    return (state.Paused ? QStringLiteral("Simulation angehalten, %1.") : QStringLiteral("Simulation läuft, %1."))
        .arg(fronts);
}

QString HalvesPart(const TSceneState& state)
{
    if (state.LeftHalf && state.RightHalf)
        return QStringLiteral("Gezeichnet werden beide Hälften der Wellenfronten.");
    if (state.LeftHalf)
        return QStringLiteral("Gezeichnet wird nur die linke Hälfte der Wellenfronten.");
    if (state.RightHalf)
        return QStringLiteral("Gezeichnet wird nur die rechte Hälfte der Wellenfronten.");
    return QStringLiteral("Keine Hälfte der Wellenfronten wird gezeichnet.");
}

}  // namespace

QString DescribeScene(const TSceneState& state)
{
    QString description = RunPart(state) + QStringLiteral(" Ablenkspannung %1.").arg(state.Voltage) +
                          QLatin1Char(' ') + HalvesPart(state);
    // The optional sentence brings its own leading blank, so the text ends without one when it is
    // left out.
    if (!state.Fringes.isEmpty())
        description += QStringLiteral(" Intensität am Schirm: %1.").arg(state.Fringes);
    return description;
}

}  // namespace keilfeld
