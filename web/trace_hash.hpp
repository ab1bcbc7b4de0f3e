#pragma once
// 64-bit FNV-1a over the text the trace tool prints for the same run: the page's numbers can
// be compared with the tool's without carrying the text.

#include "simulation/table_text.hpp"
#include "simulation/wave_fronts.hpp"

#include <cstdint>

namespace keilfeld::web {

class TTraceHash {
public:
    void Reset() { hash_ = Offset; }
    void Add(const char* text) { hash_ = Added(hash_, text); }
    // The events so far followed by the table as it stands.
    std::uint64_t WithTable(const TWaveFrontTable& WaveFronts) const
    {
        std::uint64_t hash = hash_;
        char line[WavePointLineSize];
        for (int k = 1; k <= WaveFrontCount; ++k)
            for (int p = 0; p < 4; ++p) {
                FormatWavePointLine(k, p, WaveFronts[k][p], line);
                hash = Added(hash, line);
            }
        return hash;
    }

private:
    static constexpr std::uint64_t Offset = 0xcbf29ce484222325ull;
    static constexpr std::uint64_t Prime = 0x100000001b3ull;
    static std::uint64_t Added(std::uint64_t hash, const char* text)
    {
        for (const char* c = text; *c; ++c)
            hash = (hash ^ static_cast<unsigned char>(*c)) * Prime;
        return hash;
    }
    std::uint64_t hash_ = Offset;
};

}  // namespace keilfeld::web
