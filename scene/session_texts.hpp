#pragma once
// The texts the user reads about a scene session, for every front end alike: the scene's
// description for a screen reader and the fringes' caption, from the session's state. UTF-8.

#include "scene/scene_session.hpp"
#include "simulation/fringes.hpp"
#include "texts/measurement_series.hpp"

#include <optional>
#include <string>
#include <vector>

namespace keilfeld {

// "7 Maxima, Abstand 23 px" and the like, for the profile as it stands.
std::string FringeCaptionOf(const TFringeProfile& profile);
// The caption as the session shows it: "Keine Wellenfront gewählt" while neither half is
// drawn, and a held run's caption after the voltage was changed with the voltage its fringes
// belong to ("... (bei 5,0)", with this separator).
std::string FringeCaptionOf(const TSceneSession& session, char32_t decimalSeparator);

// A measurement series' row for the fringes as they stand: the voltage they belong to (the
// run's last step's; before any, the voltage set), the maxima and their spacing, and the measurement from the same wave
// fronts. The window, the page and keilfeld-trace --series all take their rows from here;
// texts/measurement_texts.hpp words them.
TMeasurementRow MeasurementRowOf(const TSceneSession& session);

// The face-on screen's lines under the fringes' caption: "Wellenlänge 7,6 px · Winkel 21,6°"
// and "Abstand berechnet 20,2 px"; "keine Überlagerung" alone where the beams do not overlap;
// none while no drawn half reaches the screen.
std::vector<std::string> ScreenFaceMeasurementLines(const TSceneSession& session);

// The wavelength the ruler reads in: the measurement's while the session keeps it current (the
// face-on screen is shown), none otherwise, so that the reading never comes from old fronts.
std::optional<double> RulerWavelengthOf(const TSceneSession& session);

// What a screen reader says of the face-on screen: with electrons their count and stage, else
// the fringes' caption (with this separator); empty while the panel is not shown.
std::string ScreenFaceDescriptionOf(const TSceneSession& session, char32_t decimalSeparator);

// What the scene shows, in words: the run, the voltage as the readout shows it with this
// separator, the halves drawn and, while shown, the fringes' caption.
std::string DescribeSession(const TSceneSession& session, char32_t decimalSeparator);

}  // namespace keilfeld
