#pragma once
// A measurement series as a class takes it at the fringes ("Messreihe"): one row per reading,
// the figures as the session had them, held by the front end that shows the series. Plain
// figures, no simulation: the texts link none.

#include <cstddef>
#include <optional>
#include <vector>

namespace keilfeld {

// What follows from the wave fronts where both beams overlap on the screen.
struct TWaveFigures {
    double Wavelength = 0;        // pixels
    double AngleDegrees = 0;      // the full angle between the beams
    double PredictedSpacing = 0;  // pixels: wavelength / (2 sin(angle / 2))
};

struct TMeasurementRow {
    int VoltagePosition = 0;  // the voltage bar's position the fringes belong to
    int MaximumCount = 0;
    double MeanSpacing = 0;             // mean distance of neighbouring maxima; 0 with fewer than two
    std::optional<TWaveFigures> Waves;  // empty: no two-beam overlap
};

class TMeasurementSeries {
public:
    void Add(const TMeasurementRow& row) { rows_.push_back(row); }
    // False where there is no such row.
    bool Remove(std::size_t index);
    void Clear() { rows_.clear(); }
    const std::vector<TMeasurementRow>& Rows() const { return rows_; }

private:
    std::vector<TMeasurementRow> rows_;
};

}  // namespace keilfeld
