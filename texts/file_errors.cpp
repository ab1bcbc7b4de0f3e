/*
 * Maps an errno value to a German phrase that can follow a caller's own words; errors without a
 * phrase keep their number.
 */
#include "texts/file_errors.hpp"

#include <cerrno>
#include <cstring>

namespace keilfeld {

std::string FileErrorText(int errorNumber)
{
    switch (errorNumber) {
    case 0: return "dort liegt etwas anderes als eine Datei";
    case ENOTDIR: return "ein Teil des Pfads ist kein Ordner";
    case ENOENT: return "den Ordner gibt es nicht";
    case EACCES:
    case EPERM: return "keine Schreibberechtigung";
    case EROFS: return "das Dateisystem ist schreibgeschützt";
    case ENOSPC:
    case EDQUOT: return "kein Platz mehr auf dem Datenträger";
    case EISDIR: return "das ist ein Ordner";
    case ENAMETOOLONG: return "der Name ist zu lang";
    // The number stays in the text because strerror's words depend on the system and its locale.
    default: return std::string("Fehler ") + std::to_string(errorNumber) + " (" + std::strerror(errorNumber) + ")";
    }
}

}  // namespace keilfeld
