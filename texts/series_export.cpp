/*
 * Writes a series as tab-separated or CSV text through one table builder, which takes the
 * separator and the line end. Titles and cells come ready from the measurement texts, so both
 * forms hold the same figures.
 */
#include "texts/series_export.hpp"

#include "texts/measurement_texts.hpp"

namespace keilfeld {

namespace {

// The remark and the titles are text; every other cell is a number or empty.
bool IsTextColumn(std::size_t column) { return column == SeriesColumnCount - 1; }

std::string Quoted(const std::string& text)
{
    std::string quoted = "\"";
    // A quote inside a cell is doubled so that it does not end the cell: a"b becomes "a""b".
    for (const char c : text)
        quoted.append(c == '"' ? "\"\"" : std::string(1, c));
    return quoted + "\"";
}

void AppendLine(std::string& text, const TSeriesCells& cells, char separator, const char* end, bool header)
{
    for (std::size_t column = 0; column < cells.size(); ++column) {
        if (column > 0)
            text += separator;
        // The separator also selects the quoting: tabs leave all cells bare. With semicolons an
        // empty remark stays bare too, rather than becoming a pair of quotes.
        const bool quote = separator == ';' && (header || (IsTextColumn(column) && !cells[column].empty()));
        text += quote ? Quoted(cells[column]) : cells[column];
    }
    text += end;
}

std::string Table(const TMeasurementSeries& series, char separator, const char* end)
{
    std::string text;
    AppendLine(text, SeriesColumnTitles(), separator, end, true);
    for (const TMeasurementRow& row : series.Rows())
        AppendLine(text, SeriesRowCells(row), separator, end, false);
    return text;
}

}  // namespace

std::string SeriesTabText(const TMeasurementSeries& series) { return Table(series, '\t', "\n"); }

std::string SeriesCsvText(const TMeasurementSeries& series) { return "\xEF\xBB\xBF" + Table(series, ';', "\r\n"); }

}  // namespace keilfeld
