#pragma once
// Tables read back as a spreadsheet in a German locale reads them: a CSV file by RFC 4180
// (quoted fields, doubled quotes, CR LF or LF, a leading byte order mark skipped) with a
// chosen separator, pasted text split at tabs and line ends, and a cell taken as a number only
// when it is one in the decimal comma's notation (digits, at most one comma with digits after).

#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace keilfeld::testing {

using TSheet = std::vector<std::vector<std::string>>;

inline TSheet ReadCsv(std::string text, char separator)
{
    if (text.starts_with("\xEF\xBB\xBF"))
        text.erase(0, 3);
    TSheet sheet;
    std::vector<std::string> row;
    std::string field;
    bool quoted = false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (quoted) {
            if (c != '"')
                field += c;
            else if (i + 1 < text.size() && text[i + 1] == '"')
                field += text[++i];
            else
                quoted = false;
        } else if (c == '"') {
            quoted = true;
        } else if (c == separator) {
            row.push_back(std::exchange(field, {}));
        } else if (c == '\n' || c == '\r') {
            if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n')
                ++i;
            row.push_back(std::exchange(field, {}));
            sheet.push_back(std::exchange(row, {}));
        } else {
            field += c;
        }
    }
    if (!field.empty() || !row.empty()) {
        row.push_back(field);
        sheet.push_back(row);
    }
    return sheet;
}

// What a spreadsheet pastes from the clipboard: rows at line ends, cells at tabs, no quoting.
inline TSheet ReadPasted(const std::string& text) { return ReadCsv(text, '\t'); }

// The number a German-locale spreadsheet makes of a cell; empty for text (or an empty cell).
inline std::optional<double> GermanNumber(const std::string& cell)
{
    std::size_t i = cell.starts_with('-') ? 1 : 0;
    const std::size_t digits = i;
    while (i < cell.size() && cell[i] >= '0' && cell[i] <= '9')
        ++i;
    if (i == digits)
        return std::nullopt;
    std::string number = cell.substr(0, i);
    if (i < cell.size()) {
        if (cell[i] != ',' || i + 1 == cell.size())
            return std::nullopt;
        number += '.';
        for (++i; i < cell.size(); ++i) {
            if (cell[i] < '0' || cell[i] > '9')
                return std::nullopt;
            number += cell[i];
        }
    }
    return std::stod(number);
}

}  // namespace keilfeld::testing
