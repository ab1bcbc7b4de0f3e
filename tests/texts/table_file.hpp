#pragma once
// The rows of a table the texts' tests share with the page's: one row a line, its fields
// split at '|', lines starting with '#' and empty lines left out.

#include <fstream>
#include <string>
#include <vector>

namespace keilfeld::testing {

inline std::vector<std::vector<std::string>> TableRows(const std::string& name)
{
    std::vector<std::vector<std::string>> rows;
    std::ifstream file(std::string(KEILFELD_TEXTS_TABLES) + "/" + name);
    for (std::string line; std::getline(file, line);) {
        if (line.empty() || line.front() == '#')
            continue;
        std::vector<std::string> fields;
        for (std::size_t from = 0;;) {
            const std::size_t bar = line.find('|', from);
            fields.push_back(line.substr(from, bar - from));
            if (bar == std::string::npos)
                break;
            from = bar + 1;
        }
        rows.push_back(std::move(fields));
    }
    return rows;
}

// A field with every "{C*N}" written out as N times the character C (a long value in a table).
inline std::string ExpandRepeats(std::string field)
{
    for (std::size_t at = field.find('{'); at != std::string::npos; at = field.find('{', at)) {
        const std::size_t end = field.find('}', at);
        if (end == std::string::npos || end < at + 4 || field[at + 2] != '*') {
            ++at;
            continue;
        }
        const std::string count = field.substr(at + 3, end - at - 3);
        const std::string repeated(std::stoul(count), field[at + 1]);
        field.replace(at, end - at + 1, repeated);
        at += repeated.size();
    }
    return field;
}

}  // namespace keilfeld::testing
