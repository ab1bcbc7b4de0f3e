#pragma once
// The run's settings as a link's query or a command line gives them, in the control panel's
// units: voltage as the readout shows it (8,0) or the bar's position (5050), speed, the halves
// drawn, "Intensität am Schirm", "Einzelelektronen", a step count to run to and hold at, and
// the electrons' random seed. Read strictly, each
// setting on its own: a refusal leaves the others standing and adds one German line naming
// the setting and what it takes. Written back as a query, for the page's address. UTF-8.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace keilfeld {

// The halves of the wave fronts drawn, as the side boxes choose them.
struct TSidesShown {
    bool Left = true;
    bool Right = true;
    bool operator==(const TSidesShown&) const = default;
};

// The largest step count a setting takes (keilfeld-trace's range too).
inline constexpr std::int64_t MaxSettingSteps = 100'000'000;
// The largest seed: the electrons' generator takes any 32-bit one.
inline constexpr std::int64_t MaxSettingSeed = 4'294'967'295;

// What was given; empty where nothing (or nothing valid) was.
struct TSettings {
    std::optional<int> Voltage;  // the voltage bar's position, 0 to 8000
    std::optional<int> Speed;    // 1 to 40
    std::optional<TSidesShown> Sides;
    std::optional<bool> Fringes;
    std::optional<bool> Electrons;
    std::optional<std::int64_t> Steps;  // 1 to MaxSettingSteps
    std::optional<std::uint32_t> Seed;
};

class TSettingsReader {
public:
    // A query longer than this (percent-encoded) is not read at all.
    static constexpr std::size_t MaxQueryBytes = std::size_t{1} << 21;

    // One setting by its name ("voltage", not "--voltage"). Only the first of a name counts;
    // a later one, an unknown name and a value the setting does not take add a message.
    // Returns whether the value was taken.
    bool Read(std::string_view name, std::string_view value);
    // Whether name is one of the settings.
    static bool Knows(std::string_view name);

    // A page's query as the address has it ("?voltage=8,0&speed=40"): split at '&', each
    // name and value percent-decoded ('+' a blank), every part read.
    void ReadQuery(std::string_view query);
    // For a query longer than MaxQueryBytes: nothing read, one message.
    void RefuseLongQuery();

    const TSettings& Settings() const { return settings_; }
    // One line each, at most a handful; the rest counted in a last line.
    std::vector<std::string> Messages() const;

private:
    void Add(std::string message);

    TSettings settings_;
    std::uint32_t seen_ = 0;  // a bit per row of the settings' table
    std::vector<std::string> messages_;
    std::size_t messagesLeftOut_ = 0;
};

// The voltage as a setting takes it: the readout's form (0,0 to 8,0, point or comma, or a
// whole number of volts 0 to 8) or a bar position 9 to 8000; empty for anything else.
std::optional<int> VoltageSettingPosition(std::string_view value);

// The given settings as a query without its '?', in the table's order: "voltage=8,0&speed=40".
// The voltage as the readout shows it where that is exact (a multiple of 100), else as the
// bar's position; positions 1 to 8, which no link can name, as 9.
std::string SettingsQuery(const TSettings& settings);

}  // namespace keilfeld
