/*
 * Reads settings from name and value pairs or from a URL query, and writes them back as a query.
 * One table holds each setting's name, accepted forms, reader and writer, and both directions go
 * by it. ReadQuery splits and decodes the text and hands each pair to Read, which checks the name,
 * then repetition, then the value. A refused pair leaves a message and the reading goes on with
 * the next one.
 */
#include "texts/settings.hpp"

#include "texts/utf8.hpp"
#include "texts/voltage_readout.hpp"

#include <array>

namespace keilfeld {

namespace {

// No setting's value is longer; anything longer is refused before it is looked at.
constexpr std::size_t MaxValueBytes = 16;
// What a message shows of a name or a value, in characters.
constexpr std::size_t ShownCharacters = 40;
// Further messages are only counted, so a query full of unknown names cannot make the list long.
constexpr std::size_t MaxMessages = 8;

// A plain whole number: digits only, short enough for 64 bits.
std::optional<std::int64_t> WholeNumber(std::string_view value)
{
    if (value.empty() || value.size() > MaxValueBytes)
        return std::nullopt;
    // At most 16 digits reach this point, and 9999999999999999 is far below the 64-bit limit, so
    // the sum cannot overflow.
    std::int64_t number = 0;
    for (const char c : value) {
        if (c < '0' || c > '9')
            return std::nullopt;
        number = number * 10 + (c - '0');
    }
    return number;
}

std::optional<std::int64_t> WholeNumberIn(std::string_view value, std::int64_t min, std::int64_t max)
{
    // Both limits are included. Signs are already refused as non-digits, so a negative number
    // never gets as far as the comparison.
    const std::optional<std::int64_t> number = WholeNumber(value);
    if (!number || *number < min || *number > max)
        return std::nullopt;
    return number;
}

struct TSidesName {
    std::string_view English;
    std::string_view German;
    TSidesShown Sides;
};

// The flags stand for left, then right. Reading takes either language, writing uses the English
// name.
constexpr std::array<TSidesName, 4> SidesNames{{
    {"both", "beide", {true, true}},
    {"left", "links", {true, false}},
    {"right", "rechts", {false, true}},
    {"none", "keine", {false, false}},
}};

// One setting: its name, what it takes in the user's words, how it is read and written.
struct TSettingRow {
    std::string_view Name;
    // Completes the message about a refused value, after "name=value: ".
    std::string_view Allowed;
    // False refuses the value. Plain function pointers are enough because the lambdas capture
    // nothing, which also lets the table be constexpr.
    bool (*Read)(std::string_view value, TSettings& settings);
    void (*Write)(const TSettings& settings, std::string& query);  // nothing where not given
};

void Append(std::string& query, std::string_view name, const std::string& value)
{
    if (!query.empty())
        query += '&';
    // The value is not percent-encoded: the writers pass only digits, a decimal comma or English
    // words, none of which a query treats specially.
    query.append(name).append("=").append(value);
}

// On and off as a check box's setting takes it.
std::optional<bool> SwitchSetting(std::string_view value)
{
    if (value == "1" || value == "ja" || value == "an")
        return true;
    if (value == "0" || value == "nein" || value == "aus")
        return false;
    return std::nullopt;
}

// A row's position is also its bit in the reader's 32-bit mask of names already seen, so the table
// has room for 32 rows at most. SettingsQuery writes the settings in this order.
constexpr std::array<TSettingRow, 7> SettingRows{{
    {"voltage", "Spannung als 0,0 bis 8,0 (wie im Feld) oder Schieberstellung 9 bis 8000",
     [](std::string_view value, TSettings& settings) {
         // An empty result is stored too, so a refused value leaves the setting not given.
         settings.Voltage = VoltageSettingPosition(value);
         return settings.Voltage.has_value();
     },
     [](const TSettings& settings, std::string& query) {
         if (!settings.Voltage)
             return;
         // Full hundreds are written as the readout shows them, other positions as a bare number.
         // A bare 1 to 8 would be read back as whole units, 5 as position 5000, so those positions
         // are raised to 9.
         const int position = *settings.Voltage;
         Append(query, "voltage",
                position % 100 == 0 ? FormatVoltageReadout(position, U',')
                                    : std::to_string(position < 9 ? 9 : position));
     }},
    {"speed", "Geschwindigkeit als ganze Zahl von 1 bis 40",
     [](std::string_view value, TSettings& settings) {
         // The range check on the 64-bit number comes before the cast, so narrowing loses nothing;
         // a refused value leaves Speed untouched.
         const std::optional<std::int64_t> speed = WholeNumberIn(value, 1, 40);
         if (speed)
             settings.Speed = static_cast<int>(*speed);
         return speed.has_value();
     },
     [](const TSettings& settings, std::string& query) {
         if (settings.Speed)
             Append(query, "speed", std::to_string(*settings.Speed));
     }},
    {"sides", "Seiten als both, left, right, none oder beide, links, rechts, keine",
     [](std::string_view value, TSettings& settings) {
         // The match is exact, so "Left" with a capital letter is refused.
         for (const TSidesName& name : SidesNames)
             if (value == name.English || value == name.German) {
                 settings.Sides = name.Sides;
                 return true;
             }
         return false;
     },
     [](const TSettings& settings, std::string& query) {
         if (!settings.Sides)
             return;
         for (const TSidesName& name : SidesNames)
             if (name.Sides == *settings.Sides)
                 Append(query, "sides", std::string(name.English));
     }},
    {"fringes", "Intensität am Schirm als 1 oder 0, ja oder nein, an oder aus",
     [](std::string_view value, TSettings& settings) {
         settings.Fringes = SwitchSetting(value);
         return settings.Fringes.has_value();
     },
     [](const TSettings& settings, std::string& query) {
         if (settings.Fringes)
             Append(query, "fringes", *settings.Fringes ? "1" : "0");
     }},
    {"electrons", "Einzelelektronen als 1 oder 0, ja oder nein, an oder aus",
     [](std::string_view value, TSettings& settings) {
         settings.Electrons = SwitchSetting(value);
         return settings.Electrons.has_value();
     },
     [](const TSettings& settings, std::string& query) {
         if (settings.Electrons)
             Append(query, "electrons", *settings.Electrons ? "1" : "0");
     }},
    {"steps", "Schritte als ganze Zahl von 1 bis 100000000",
     [](std::string_view value, TSettings& settings) {
         settings.Steps = WholeNumberIn(value, 1, MaxSettingSteps);
         return settings.Steps.has_value();
     },
     [](const TSettings& settings, std::string& query) {
         if (settings.Steps)
             Append(query, "steps", std::to_string(*settings.Steps));
     }},
    {"seed", "Startwert der Zufallszahlen als ganze Zahl von 0 bis 4294967295",
     [](std::string_view value, TSettings& settings) {
         // Read as 64 bits because the largest seed does not fit a signed 32-bit number, then
         // narrowed once the range is checked.
         const std::optional<std::int64_t> seed = WholeNumberIn(value, 0, MaxSettingSeed);
         if (seed)
             settings.Seed = static_cast<std::uint32_t>(*seed);
         return seed.has_value();
     },
     [](const TSettings& settings, std::string& query) {
         if (settings.Seed)
             Append(query, "seed", std::to_string(*settings.Seed));
     }},
}};

// Looked up in the table alone: no name but these is a setting.
const TSettingRow* FindSetting(std::string_view name, std::size_t& index)
{
    // The index is a second result, from which Read makes its bit. After a miss it equals the
    // table's size and names no row.
    for (index = 0; index < SettingRows.size(); ++index)
        if (SettingRows[index].Name == name)
            return &SettingRows[index];
    return nullptr;
}

// Characters that show nothing or move the text around: C1 controls, the soft hyphen,
// zero-width and direction marks and overrides, line and paragraph separators, the BOM.
bool IsInvisible(char32_t c)
{
    return c < 0x20 || (c >= 0x7F && c <= 0x9F) || c == 0xAD || (c >= 0x200B && c <= 0x200F) ||
           (c >= 0x2028 && c <= 0x202E) || (c >= 0x2060 && c <= 0x206F) || c == 0xFEFF || (c >= 0xFFF9 && c <= 0xFFFB);
}

// A name or value as a message shows it: its first characters, "…" for the rest, and what
// would not show as a character (or is no UTF-8) as U+FFFD, so that the line stays one line.
std::string Shown(std::string_view text)
{
    std::string shown;
    // Counts characters, not bytes. Text of exactly 40 characters runs out before the check and
    // gets no "…"; a longer one stops there, so the work stays small for any length.
    for (std::size_t count = 0; !text.empty(); ++count) {
        if (count == ShownCharacters) {
            shown += "…";
            break;
        }
        const TDecodedCodePoint decoded = DecodeUtf8(text);
        const char32_t c = decoded.CodePoint;
        AppendUtf8(shown, c == NoCodePoint || IsInvisible(c) ? U'\uFFFD' : c);
        text.remove_prefix(decoded.Length);
    }
    return shown;
}

int HexValue(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

// As a browser decodes a query: "%HH" a byte, '+' a blank; a '%' without two hex digits stays.
std::string PercentDecoded(std::string_view text)
{
    std::string decoded;
    decoded.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '+') {
            // The length is tested before the two digits are read, so a "%4" at the end of the
            // text stays as it is.
            decoded += ' ';
        } else if (text[i] == '%' && i + 2 < text.size() && HexValue(text[i + 1]) >= 0 && HexValue(text[i + 2]) >= 0) {
            // "%41" gives 4 * 16 + 1 = 65, an 'A'. A character such as ä arrives as two such
            // bytes, joined simply by standing next to each other.
            decoded += static_cast<char>(HexValue(text[i + 1]) * 16 + HexValue(text[i + 2]));
            // With the loop's own step this passes all three characters, so nothing is decoded
            // twice: "%2541" becomes "%41".
            i += 2;
        } else {
            decoded += text[i];
        }
    }
    return decoded;
}

std::string KnownNames()
{
    std::string names;
    for (const TSettingRow& row : SettingRows)
        names.append(names.empty() ? "" : ", ").append(row.Name);
    return names;
}

}  // namespace

// Takes three forms: with a separator, as in "5,0", the value goes to the readout's reader; a bare
// 0 to 8 means whole units, so "5" gives 5000; a bare 9 to 8000 is the bar's position itself.
std::optional<int> VoltageSettingPosition(std::string_view value)
{
    // Digits with at most a separator: the readout's own reader would also take blanks and
    // the like around them, which no setting does.
    if (value.empty() || value.size() > MaxValueBytes ||
        value.find_first_not_of("0123456789.,") != std::string_view::npos)
        return std::nullopt;
    if (value.find_first_of(".,") != std::string_view::npos)
        return VoltagePositionFromEntry(value);
    // Only 1 to 16 digits are left after the checks above, so the number is present and can be
    // used without a test.
    const std::optional<std::int64_t> number = WholeNumber(value);
    if (*number <= 8)
        return static_cast<int>(*number * 1000);
    if (*number <= 8000)
        return static_cast<int>(*number);
    return std::nullopt;
}

bool TSettingsReader::Knows(std::string_view name)
{
    std::size_t index = 0;
    return FindSetting(name, index) != nullptr;
}

// True only if the value was taken over. Each refusal passes a message to Add and leaves the other
// settings as they were.
bool TSettingsReader::Read(std::string_view name, std::string_view value)
{
    const std::string shown = Shown(name) + "=" + Shown(value);
    std::size_t index = 0;
    const TSettingRow* row = FindSetting(name, index);
    if (!row) {
        Add(shown + ": unbekannte Einstellung (bekannt sind " + KnownNames() + ")");
        return false;
    }
    const std::uint32_t bit = std::uint32_t{1} << index;
    if ((seen_ & bit) != 0) {
        Add(shown + ": doppelt angegeben, es gilt die erste Angabe");
        return false;
    }
    // Marked before the value is read, so a refused value uses up its name as well: after
    // speed=99, speed=5 counts as a repetition.
    seen_ |= bit;
    if (value.size() > MaxValueBytes || !row->Read(value, settings_)) {
        Add(shown + ": " + std::string(row->Allowed));
        return false;
    }
    return true;
}

void TSettingsReader::ReadQuery(std::string_view query)
{
    // Measured before decoding, with a leading '?' included. The query is refused whole, since a
    // cut could fall inside a value and turn speed=40 into speed=4.
    if (query.size() > MaxQueryBytes) {
        RefuseLongQuery();
        return;
    }
    if (query.starts_with('?'))
        query.remove_prefix(1);
    while (!query.empty()) {
        const std::size_t end = query.find('&');
        const std::string_view part = query.substr(0, end);
        // The last part has no '&' behind it; npos + 1 would wrap to 0, remove nothing and keep
        // the loop running forever.
        query.remove_prefix(end == std::string_view::npos ? query.size() : end + 1);
        // Parts left empty by "&&" or a trailing '&' are passed over without a message.
        if (part.empty())
            continue;
        // The first '=' divides the part, and later ones belong to the value. Without any, the
        // value is empty, which every setting refuses.
        const std::size_t equals = part.find('=');
        const std::string_view value = equals == std::string_view::npos ? std::string_view{} : part.substr(equals + 1);
        // Decoding follows the splitting, so an encoded '&' or '=' ("%26", "%3D") stays part of
        // its name or value.
        Read(PercentDecoded(part.substr(0, equals)), PercentDecoded(value));
    }
}

void TSettingsReader::RefuseLongQuery() { Add("Adresse zu lang: keine Einstellung daraus gelesen"); }

void TSettingsReader::Add(std::string message)
{
    if (messages_.size() < MaxMessages)
        messages_.push_back(std::move(message));
    else
        ++messagesLeftOut_;
}

std::vector<std::string> TSettingsReader::Messages() const
{
    // The closing line goes into a copy, so repeated calls do not pile it up and later messages
    // can still be added.
    std::vector<std::string> messages = messages_;
    if (messagesLeftOut_ > 0)
        messages.push_back("und " + std::to_string(messagesLeftOut_) + " weitere nicht gelesene Angaben");
    return messages;
}

// Settings not given write nothing, so a set without any gives an empty string. No '?' is put in
// front.
std::string SettingsQuery(const TSettings& settings)
{
    std::string query;
    for (const TSettingRow& row : SettingRows)
        row.Write(settings, query);
    return query;
}

}  // namespace keilfeld
