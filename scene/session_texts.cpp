/*
 * Selects what a session's state gives the user to read and hands it to the wording functions. The
 * texts build on one another: the face-on screen's description and the scene's description embed
 * the session's caption, and the measurement lines are worded from the same row a series takes.
 * The session is only read, and a text that does not apply comes back as an empty string, list or
 * optional.
 */
#include "scene/session_texts.hpp"

#include "texts/electron_texts.hpp"
#include "texts/fringe_caption.hpp"
#include "texts/measurement_texts.hpp"
#include "texts/scene_description.hpp"
#include "texts/voltage_readout.hpp"

namespace keilfeld {

// Words the profile alone; which halves are drawn and whether the run is held is left to the
// overload for a session.
std::string FringeCaptionOf(const TFringeProfile& profile)
{
    return FringeCaption(profile.Reached(), profile.MaximumCount(), profile.MeanSpacing());
}

std::string FringeCaptionOf(const TSceneSession& session, char32_t decimalSeparator)
{
    if (!session.LeftSide && !session.RightSide)
        return NoHalfChosenCaption();
    std::string caption = FringeCaptionOf(session.Fringes());
    // The voltage is added only to a held run whose setting has moved away from its fringes:
    // stepped at 50 and then set to 60, the caption names 50. Without a difference, or while the
    // run goes on, the plain caption stands.
    if (session.Running() && session.Paused() && session.Fringes().Reached() &&
        session.SteppedVoltage() != session.Voltage())
        return CaptionAtVoltage(caption, FormatVoltageReadout(session.SteppedVoltage(), decimalSeparator));
    return caption;
}

TMeasurementRow MeasurementRowOf(const TSceneSession& session)
{
    const TFringeProfile& profile = session.Fringes();
    // With no wave fronts yet, the fringes belong to no run: the row has the voltage set.
    const int voltage = session.ActiveWaveFronts() > 0 ? session.SteppedVoltage() : session.Voltage();
    // The waves start out empty and are filled only from a measurement, so a row without one stays
    // distinct from a row of zeros.
    TMeasurementRow row{voltage, profile.MaximumCount(), profile.MeanSpacing(), std::nullopt};
    if (const std::optional<TFringeMeasurement>& measured = session.FringeMeasurement())
        row.Waves = TWaveFigures{measured->Wavelength, measured->AngleDegrees, measured->PredictedSpacing};
    return row;
}

std::vector<std::string> ScreenFaceMeasurementLines(const TSceneSession& session)
{
    if (!session.Fringes().Reached() || !(session.LeftSide || session.RightSide))
        return {};
    const TMeasurementRow row = MeasurementRowOf(session);
    // The fringes have reached the screen by now, so missing waves are worded as no overlap rather
    // than left out.
    if (!row.Waves)
        return {NoOverlapText};
    return {WavelengthLabel(row.Waves->Wavelength) + " · " + AngleLabel(row.Waves->AngleDegrees),
            PredictedSpacingLabel(row.Waves->PredictedSpacing)};
}

std::optional<double> RulerWavelengthOf(const TSceneSession& session)
{
    const std::optional<TFringeMeasurement>& measurement = session.FringeMeasurement();
    // A stored measurement is not enough by itself, since it is kept current only while the
    // face-on screen is shown.
    if (!measurement || !session.ScreenFaceShown())
        return std::nullopt;
    return measurement->Wavelength;
}

std::string ScreenFaceDescriptionOf(const TSceneSession& session, char32_t decimalSeparator)
{
    // Electrons are tested first, so their count takes precedence over the fringes' caption.
    if (session.ElectronsShown())
        return ElectronScreenDescription(session.Electrons().Count(), session.Electrons().StagesReached());
    if (!session.ScreenFaceShown())
        return {};
    return std::string(ScreenFaceTitle) + ": " + FringeCaptionOf(session, decimalSeparator);
}

// The field strength carries the opposite sign of the voltage read out: -50 is described as 50.
// The caption is left empty unless the fringes are shown.
std::string DescribeSession(const TSceneSession& session, char32_t decimalSeparator)
{
    // The voltage as the field has it: the window sets the field from its bar as it is shown.
    const TSceneState state{
        session.Running(),
        session.Paused(),
        session.ActiveWaveFronts(),
        FormatVoltageReadout(static_cast<int>(-session.Simulation.FieldStrength), decimalSeparator),
        session.LeftSide,
        session.RightSide,
        session.FringesShown() ? FringeCaptionOf(session, decimalSeparator) : std::string(),
    };
    return DescribeScene(state);
}

}  // namespace keilfeld
