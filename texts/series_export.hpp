#pragma once
// A measurement series written out for worksheets, as the panel's table shows it (the cells of
// measurement_texts.hpp): the header row, then one line per row. UTF-8.

#include "texts/measurement_series.hpp"

#include <string>

namespace keilfeld {

// Tab-separated, one line each ending in '\n': what the clipboard takes and a spreadsheet in a
// German locale pastes as numbers (the decimal comma, empty cells where there is no number).
std::string SeriesTabText(const TMeasurementSeries& series);

// A CSV file for a spreadsheet in a German locale: a byte order mark (so that Excel reads
// UTF-8), semicolons, the decimal comma, lines ending in CR LF; text cells (the header, the
// remark) in double quotes, numbers bare.
std::string SeriesCsvText(const TMeasurementSeries& series);

}  // namespace keilfeld
