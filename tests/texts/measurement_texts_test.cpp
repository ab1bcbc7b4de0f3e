// The measured quantities in words, a measurement series, and its export read back as a
// spreadsheet in a German locale reads it.

#include "tests/texts/spreadsheet_reading.hpp"
#include "texts/file_errors.hpp"
#include "texts/measurement_series.hpp"
#include "texts/measurement_texts.hpp"
#include "texts/series_export.hpp"
#include "texts/series_texts.hpp"

#include <gtest/gtest.h>

#include <cerrno>
#include <cmath>
#include <limits>
#include <string>
#include <utility>
#include <vector>

namespace keilfeld::testing {
namespace {

// Follows measurement rows from single rounded figures through table cells and the series that
// holds them to the exported text, which is parsed again so that cells are compared. The three
// rows here are shared by the tests and differ in what can be written: every figure, no measured
// spacing, or no wave figures at all. They are constants and each test fills its own series, so
// the tests need no order. A figure changed here changes the texts expected in several tests.
const TMeasurementRow AtEight{8000, 11, 20.168, TWaveFigures{7.5849, 21.6249, 20.2203}};
// With a single maximum there is no distance to measure; the spacing of 0 must come out as an
// empty cell, not as "0,0".
const TMeasurementRow OneMaximum{2000, 1, 0, TWaveFigures{8.6, 4.15, 118.04}};
const TMeasurementRow NoOverlap{1000, 0, 0, std::nullopt};

TEST(MeasurementTextsTest, OneDecimalWithTheDecimalCommaRoundingHalvesAwayFromZero)
{
    // 20.25 and -1.25 are exact in binary and so true halves: rounding to even would give 20,2 and
    // -1,2. -0.04 rounds to zero and must lose its sign.
    const std::pair<double, const char*> table[] = {
        {20.25, "20,3"}, {20.249, "20,2"}, {7.6, "7,6"},    {180, "180,0"},
        {0.04, "0,0"},   {-0.04, "0,0"},   {-1.25, "-1,3"}, {0.05, "0,1"},
    };
    for (const auto& [value, text] : table)
        EXPECT_EQ(OneDecimalText(value), text) << value;
}

TEST(MeasurementTextsTest, LabelsBesideTheFringesSayNoOverlapInsteadOfNumbers)
{
    EXPECT_EQ(MeasurementLines(AtEight),
              (std::vector<std::string>{"Wellenlänge 7,6 px", "Winkel 21,6°", "Abstand berechnet 20,2 px"}));
    EXPECT_EQ(MeasurementLines(NoOverlap), std::vector<std::string>{"keine Überlagerung"});
    EXPECT_EQ(MeasuredSpacingLabel(20.168), "Abstand gemessen 20,2 px");
}

TEST(MeasurementTextsTest, RulerReadsPixelsAndWavelengthsOrPixelsAlone)
{
    EXPECT_EQ(RulerLengthText(123.44, 15.25), "123,4 px = 15,3 λ");
    // A length of zero wavelengths is still a known value and keeps its λ part; only a missing one
    // drops it.
    EXPECT_EQ(RulerLengthText(0, 0.0), "0,0 px = 0,0 λ");
    EXPECT_EQ(RulerLengthText(50, std::nullopt), "50,0 px");
}

TEST(MeasurementTextsTest, RowCellsLeaveCellsWithoutANumberEmptyAndSayWhy)
{
    // Cells run voltage, maxima, measured spacing, wavelength, angle, calculated spacing, note. A
    // count of 0 is a result and is written, while a figure that does not exist leaves its cell
    // empty.
    const std::pair<TMeasurementRow, TSeriesCells> table[] = {
        {AtEight, {"8,0", "11", "20,2", "7,6", "21,6", "20,2", ""}},
        {OneMaximum, {"2,0", "1", "", "8,6", "4,2", "118,0", "weniger als 2 Maxima"}},
        {NoOverlap, {"1,0", "0", "", "", "", "", "keine Überlagerung"}},
        // The voltage as the readout rounds the bar's position.
        {TMeasurementRow{4950, 0, 0, std::nullopt}, {"5,0", "0", "", "", "", "", "keine Überlagerung"}},
    };
    for (const auto& [row, cells] : table)
        EXPECT_EQ(SeriesRowCells(row), cells) << row.VoltagePosition;
    EXPECT_EQ(SeriesColumnTitles()[0], "Ablenkspannung (rel. Einh.)");
}

TEST(MeasurementSeriesTest, KeepsEveryRowInOrderRepeatedVoltagesTooAndRemovesByIndex)
{
    TMeasurementSeries series;
    for (const TMeasurementRow& row : {AtEight, NoOverlap, AtEight, OneMaximum})
        series.Add(row);
    ASSERT_EQ(series.Rows().size(), 4u);
    EXPECT_EQ(series.Rows()[2].VoltagePosition, 8000);
    // Four rows have the indices 0 to 3, so 4 is the first one that must be refused.
    EXPECT_FALSE(series.Remove(4));
    EXPECT_TRUE(series.Remove(1));
    std::vector<int> voltages;
    for (const TMeasurementRow& row : series.Rows())
        voltages.push_back(row.VoltagePosition);
    // Removing index 1 took out the 1000 row; the later rows moved up in order, and both rows at
    // 8000 stayed.
    EXPECT_EQ(voltages, (std::vector<int>{8000, 8000, 2000}));
    series.Clear();
    EXPECT_TRUE(series.Rows().empty());
    EXPECT_FALSE(series.Remove(0));
}

TEST(SeriesExportTest, CsvAndPastedTextReadBackAsTheSameSheetWithNumbersWhereNumbersAre)
{
    TMeasurementSeries series;
    // The complete row comes last so that the file's end shows an empty note: a closing semicolon
    // with nothing after it.
    for (const TMeasurementRow& row : {AtEight, OneMaximum, NoOverlap, AtEight})
        series.Add(row);
    const std::string csv = SeriesCsvText(series);
    // The three leading bytes are the UTF-8 byte order mark, by which a spreadsheet recognises the
    // encoding of the umlauts.
    EXPECT_TRUE(csv.starts_with("\xEF\xBB\xBF\"Ablenkspannung (rel. Einh.)\";\"Maxima\";")) << csv;
    EXPECT_TRUE(csv.ends_with("\"keine Überlagerung\"\r\n8,0;11;20,2;7,6;21,6;20,2;\r\n")) << csv;

    const TSheet fromCsv = ReadCsv(csv, ';');
    const TSheet pasted = ReadPasted(SeriesTabText(series));
    // Both texts pass through the same parser, which drops the mark, so separator and quoting no
    // longer count and only the cells are compared.
    EXPECT_EQ(pasted, fromCsv);
    ASSERT_EQ(fromCsv.size(), 5u);
    const TSeriesCells& titles = SeriesColumnTitles();
    EXPECT_EQ(fromCsv[0], std::vector<std::string>(titles.begin(), titles.end()));

    // The figures each row gives, as numbers; NaN where the cell must be empty.
    const double none = std::numeric_limits<double>::quiet_NaN();
    // Six figures per row; the seventh column, the note, is text and stays out of this table.
    const std::vector<std::vector<double>> numbers = {
        {8.0, 11, 20.2, 7.6, 21.6, 20.2},
        {2.0, 1, none, 8.6, 4.2, 118.0},
        {1.0, 0, none, none, none, none},
        {8.0, 11, 20.2, 7.6, 21.6, 20.2},
    };
    for (std::size_t r = 0; r < numbers.size(); ++r) {
        // Row 0 of the sheet is the header, so the figures of row r stand in r + 1.
        const std::vector<std::string>& cells = fromCsv[r + 1];
        ASSERT_EQ(cells.size(), SeriesColumnCount) << r;
        for (std::size_t c = 0; c < numbers[r].size(); ++c) {
            SCOPED_TRACE(::testing::Message() << "row " << r << " column " << c << " '" << cells[c] << "'");
            // NaN equals nothing, itself included, so the mark for an empty cell has to be asked
            // for with isnan.
            if (std::isnan(numbers[r][c])) {
                EXPECT_EQ(cells[c], "");
            } else {
                // Must stop the test on failure, since the next line dereferences the optional.
                ASSERT_TRUE(GermanNumber(cells[c]).has_value());
                EXPECT_DOUBLE_EQ(*GermanNumber(cells[c]), numbers[r][c]);
            }
        }
    }
    EXPECT_EQ(fromCsv[3].back(), "keine Überlagerung");

    // An empty series: the header alone.
    EXPECT_EQ(ReadCsv(SeriesCsvText(TMeasurementSeries{}), ';').size(), 1u);
}

TEST(SeriesTextsTest, CountsInGermanWithOneAndMany)
{
    EXPECT_EQ(SeriesSummary(0), "Messreihe: keine Messwerte");
    EXPECT_EQ(SeriesSummary(1), "Messreihe: 1 Messwert");
    EXPECT_EQ(SeriesSummary(5), "Messreihe: 5 Messwerte");
    EXPECT_EQ(TableCopiedText(1), "Tabelle mit 1 Messwert kopiert");
    // After "mit" German needs the dative, hence "Messwerten" here but "Messwerte" in the summary.
    EXPECT_EQ(TableCopiedText(3), "Tabelle mit 3 Messwerten kopiert");
    EXPECT_EQ(SeriesSaveFailedText("Messreihe.csv", FileErrorText(EACCES)),
              "Die Messreihe konnte nicht als Messreihe.csv gespeichert werden: keine Schreibberechtigung. "
              "Es wurde nichts geschrieben.");
}

}  // namespace
}  // namespace keilfeld::testing
