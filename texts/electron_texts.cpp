/*
 * Turns electron counts, rates and stages into German text. Each number is grouped by
 * GroupedNumber first, and the other functions add the words around it.
 */
#include "texts/electron_texts.hpp"

#include <array>

namespace keilfeld {

namespace {
// The counts at which the build-up keeps a copy (the 1989 series).
constexpr std::array<std::uint64_t, 5> StageCounts{10, 100, 3000, 20000, 70000};
}  // namespace

std::string GroupedNumber(std::uint64_t n)
{
    // Points go in from the right, so positions still to come do not shift: 1234567 gets one at 4,
    // then at 1. The signed index lets short numbers skip the loop.
    std::string digits = std::to_string(n);
    for (auto at = static_cast<std::ptrdiff_t>(digits.size()) - 3; at > 0; at -= 3)
        digits.insert(static_cast<std::size_t>(at), 1, '.');
    return digits;
}

std::string ElectronCountText(std::uint64_t count)
{
    return GroupedNumber(count) + (count == 1 ? " Elektron" : " Elektronen");
}

std::string ElectronRateText(int rate)
{
    return std::string(ElectronRateName) + ": " + GroupedNumber(static_cast<std::uint64_t>(rate < 0 ? 0 : rate));
}

std::string ElectronScreenDescription(std::uint64_t count, int stagesReached)
{
    std::string text = std::string(ScreenFaceTitle) + ": " + ElectronCountText(count);
    // Stages count from 1, so 3 names index 2, "3.000".
    if (stagesReached > 0 && stagesReached <= static_cast<int>(StageCounts.size()))
        text += ", Stufe " + GroupedNumber(StageCounts[static_cast<std::size_t>(stagesReached - 1)]) + " erreicht";
    return text;
}

}  // namespace keilfeld
