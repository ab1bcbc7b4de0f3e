/*
 * Words measured figures as labels, caption lines and table cells. Every decimal passes through
 * OneDecimalText, so labels and table round alike, and an absent overlap is reported with the same
 * text in both.
 */
#include "texts/measurement_texts.hpp"

#include "texts/voltage_readout.hpp"

#include <cmath>
#include <cstdlib>

namespace keilfeld {

std::string OneDecimalText(double value)
{
    // Rounding to tenths before splitting carries into the whole part: 9.96 becomes 100 tenths,
    // "10,0". The sign comes from the rounded tenths, so -0.04 gives "0,0" and -0.5 keeps its
    // minus although its whole part is 0.
    const long long tenths = std::llround(value * 10);
    const long long magnitude = std::llabs(tenths);
    return (tenths < 0 ? "-" : "") + std::to_string(magnitude / 10) + "," + std::to_string(magnitude % 10);
}

std::string WavelengthLabel(double pixels) { return "Wellenlänge " + OneDecimalText(pixels) + " px"; }
std::string AngleLabel(double degrees) { return "Winkel " + OneDecimalText(degrees) + "°"; }
std::string MeasuredSpacingLabel(double pixels) { return "Abstand gemessen " + OneDecimalText(pixels) + " px"; }
std::string PredictedSpacingLabel(double pixels) { return "Abstand berechnet " + OneDecimalText(pixels) + " px"; }

std::string RulerLengthText(double pixels, std::optional<double> wavelengths)
{
    std::string text = OneDecimalText(pixels) + " px";
    if (wavelengths)
        text += " = " + OneDecimalText(*wavelengths) + " λ";
    return text;
}

std::vector<std::string> MeasurementLines(const TMeasurementRow& row)
{
    if (!row.Waves)
        return {NoOverlapText};
    return {WavelengthLabel(row.Waves->Wavelength), AngleLabel(row.Waves->AngleDegrees),
            PredictedSpacingLabel(row.Waves->PredictedSpacing)};
}

const TSeriesCells& SeriesColumnTitles()
{
    static const TSeriesCells titles{
        "Ablenkspannung (rel. Einh.)", "Maxima",   "Abstand gemessen (px)", "Wellenlänge (px)", "Winkel (°)",
        "Abstand berechnet (px)",      "Bemerkung"};
    return titles;
}

TSeriesCells SeriesRowCells(const TMeasurementRow& row)
{
    const bool spaced = row.MaximumCount >= 2;
    // Only three cells are given here; the other four start as empty strings and stay so unless
    // filled below.
    TSeriesCells cells{FormatVoltageReadout(row.VoltagePosition, U','), std::to_string(row.MaximumCount),
                       spaced ? OneDecimalText(row.MeanSpacing) : std::string()};
    if (row.Waves) {
        cells[3] = OneDecimalText(row.Waves->Wavelength);
        cells[4] = OneDecimalText(row.Waves->AngleDegrees);
        cells[5] = OneDecimalText(row.Waves->PredictedSpacing);
    }
    // A missing overlap outranks too few maxima, so a row with both gets only the first remark.
    cells[6] = !row.Waves ? NoOverlapText : spaced ? "" : TooFewMaximaText;
    return cells;
}

}  // namespace keilfeld
