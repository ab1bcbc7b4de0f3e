/*
 * Words the state of a series and the outcome of copying or saving it, with singular and plural
 * chosen in one helper.
 */
#include "texts/series_texts.hpp"

namespace keilfeld {

namespace {
// Callers pass both forms because the German case differs: "Messwerte" alone, "Messwerten" after
// "mit". Zero takes the plural.
std::string Count(std::size_t rows, const char* one, const char* many)
{
    return std::to_string(rows) + " " + (rows == 1 ? one : many);
}
}  // namespace

std::string SeriesSummary(std::size_t rows)
{
    return std::string(SeriesPanelTitle) + ": " +
           (rows == 0 ? "keine Messwerte" : Count(rows, "Messwert", "Messwerte"));
}

std::string TableCopiedText(std::size_t rows)
{
    return "Tabelle mit " + Count(rows, "Messwert", "Messwerten") + " kopiert";
}

std::string SeriesSavedText(const std::string& fileName) { return "Messreihe gespeichert: " + fileName; }

std::string SeriesSaveFailedText(const std::string& fileName, const std::string& reason)
{
    // The full stop is added here, so the reason has to come without one.
    return "Die Messreihe konnte nicht als " + fileName + " gespeichert werden: " + reason +
           ". Es wurde nichts geschrieben.";
}

}  // namespace keilfeld
