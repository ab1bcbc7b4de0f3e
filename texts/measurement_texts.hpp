#pragma once
// The measured quantities in the user's words: labels beside the fringes, and a measurement
// series' columns and cells. German, the decimal comma, one decimal. UTF-8.

#include "texts/measurement_series.hpp"

#include <array>
#include <optional>
#include <string>
#include <vector>

namespace keilfeld {

// One decimal, rounded half away from zero, with a decimal comma: 20.25 gives "20,3".
std::string OneDecimalText(double value);

std::string WavelengthLabel(double pixels);        // "Wellenlänge 7,6 px"
std::string AngleLabel(double degrees);            // "Winkel 21,6°"
std::string MeasuredSpacingLabel(double pixels);   // "Abstand gemessen 20,2 px"
std::string PredictedSpacingLabel(double pixels);  // "Abstand berechnet 20,2 px"
// The ruler's reading: "123,4 px = 15,2 λ"; the pixels alone without a wavelength.
std::string RulerLengthText(double pixels, std::optional<double> wavelengths);
inline constexpr const char* NoOverlapText = "keine Überlagerung";
inline constexpr const char* TooFewMaximaText = "weniger als 2 Maxima";

// The lines beside the fringes: wavelength, angle, predicted spacing; "keine Überlagerung"
// alone without two-beam overlap.
std::vector<std::string> MeasurementLines(const TMeasurementRow& row);

// A series' columns: voltage, maxima, measured spacing, wavelength, angle, predicted spacing,
// and a remark. A cell that has no number is empty, so that a spreadsheet still reads every
// column of numbers as numbers; the remark says why ("keine Überlagerung", "weniger als 2
// Maxima").
inline constexpr std::size_t SeriesColumnCount = 7;
using TSeriesCells = std::array<std::string, SeriesColumnCount>;
// The titles with their units: "Ablenkspannung (rel. Einh.)", "Maxima", "Abstand gemessen (px)", ...
const TSeriesCells& SeriesColumnTitles();
// A row's cells: the voltage as the readout shows it ("8,0"), the count, then the figures.
TSeriesCells SeriesRowCells(const TMeasurementRow& row);

}  // namespace keilfeld
