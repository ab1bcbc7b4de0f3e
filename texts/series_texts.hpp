#pragma once
// The words of the measurement series' panel and of the ruler, for the window and the page
// alike. UTF-8.

#include <cstddef>
#include <string>

namespace keilfeld {

inline constexpr const char* SeriesPanelTitle = "Messreihe";
inline constexpr const char* TakeReadingCaption = "Messwert übernehmen";  // key M
inline constexpr const char* RemoveRowCaption = "Zeile entfernen";
inline constexpr const char* NewSeriesCaption = "Neu";
inline constexpr const char* CopyTableCaption = "Tabelle kopieren";  // Ctrl+Shift+C
inline constexpr const char* SaveCsvCaption = "Als CSV speichern";
inline constexpr const char* SeriesFileName = "Messreihe.csv";
inline constexpr const char* SeriesFileFilter = "CSV-Tabelle (*.csv)";
inline constexpr const char* SeriesPlotName = "Diagramm der Messreihe";
inline constexpr const char* PlotViewSwitchName = "Ansicht des Diagramms";
// "Neu" with rows in the series asks first.
inline constexpr const char* DiscardSeriesQuestion = "Messreihe verwerfen?";
inline constexpr const char* DiscardCaption = "Verwerfen";
inline constexpr const char* CancelCaption = "Abbrechen";
inline constexpr const char* RulerCaption = "Lineal";  // key L
inline constexpr const char* RulerName = "Lineal auf der Szene";

// A screen reader's and a status line's words for the series: "Messreihe: keine Messwerte",
// "Messreihe: 1 Messwert", "Messreihe: 5 Messwerte".
std::string SeriesSummary(std::size_t rows);
// After a copy or a save: "Tabelle mit 5 Messwerten kopiert", "Messreihe gespeichert: NAME".
std::string TableCopiedText(std::size_t rows);
std::string SeriesSavedText(const std::string& fileName);
// A save that failed, the reason from file_errors.hpp: nothing was written.
std::string SeriesSaveFailedText(const std::string& fileName, const std::string& reason);

}  // namespace keilfeld
