// The settings a link or a command line gives, read and written back in the control panel's
// units.

#include "texts/settings.hpp"

#include "tests/texts/table_file.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace keilfeld {
namespace {

// The table the desktop's command line test and the page's tests read too.
TEST(SettingsTest, ReadsEachSettingOnItsOwnAndNamesEveryRefusal)
{
    const auto rows = testing::TableRows("setting_cases.txt");
    ASSERT_GE(rows.size(), 40u);
    for (const auto& row : rows) {
        ASSERT_EQ(row.size(), 3u);
        const std::string query = testing::ExpandRepeats(row[0]);
        SCOPED_TRACE(row[0]);
        TSettingsReader reader;
        reader.ReadQuery("?" + query);
        EXPECT_EQ(SettingsQuery(reader.Settings()), row[1]);
        const std::vector<std::string> messages = reader.Messages();
        if (row[2].empty()) {
            EXPECT_EQ(messages, std::vector<std::string>{});
            continue;
        }
        ASSERT_EQ(messages.size(), 1u);
        const std::string head = testing::ExpandRepeats(row[2]) + ": ";
        EXPECT_EQ(messages[0].substr(0, head.size()), head) << messages[0];
        EXPECT_GT(messages[0].size(), head.size() + 10) << messages[0];
        EXPECT_LT(messages[0].size(), 200u) << messages[0];
    }
}

TEST(SettingsTest, RefusalsSayWhatTheSettingTakes)
{
    TSettingsReader reader;
    reader.ReadQuery("voltage=8x&speed=0&sides=oben&fringes=2&steps=0&spannung=8&speed=3");
    EXPECT_EQ(
        reader.Messages(),
        (std::vector<std::string>{
            "voltage=8x: Spannung als 0,0 bis 8,0 (wie im Feld) oder Schieberstellung 9 bis 8000",
            "speed=0: Geschwindigkeit als ganze Zahl von 1 bis 40",
            "sides=oben: Seiten als both, left, right, none oder beide, links, rechts, keine",
            "fringes=2: Intensität am Schirm als 1 oder 0, ja oder nein, an oder aus",
            "steps=0: Schritte als ganze Zahl von 1 bis 100000000",
            "spannung=8: unbekannte Einstellung (bekannt sind voltage, speed, sides, fringes, electrons, steps, seed)",
            "speed=3: doppelt angegeben, es gilt die erste Angabe",
        }));
}

// What the message shows of a value never breaks its line nor hides in invisible characters;
// a flood of settings gives a bounded list.
TEST(SettingsTest, MessagesStayShortLinesWhateverTheQueryHolds)
{
    TSettingsReader reader;
    reader.ReadQuery("voltage=%0A%1B[2J%E2%80%AE%FF");
    ASSERT_EQ(reader.Messages().size(), 1u);
    EXPECT_EQ(reader.Messages()[0].substr(0, 25), "voltage=\uFFFD\uFFFD[2J\uFFFD\uFFFD: ");

    std::string flood;
    for (int i = 0; i < 1000; ++i)
        flood += "x" + std::to_string(i) + "=1&";
    TSettingsReader many;
    many.ReadQuery(flood + "speed=7");
    EXPECT_EQ(many.Settings().Speed, 7);
    ASSERT_EQ(many.Messages().size(), 9u);
    EXPECT_EQ(many.Messages().back(), "und 992 weitere nicht gelesene Angaben");

    TSettingsReader tooLong;
    tooLong.ReadQuery("speed=7&" + std::string(TSettingsReader::MaxQueryBytes, 'x'));
    EXPECT_FALSE(tooLong.Settings().Speed);
    EXPECT_EQ(tooLong.Messages().size(), 1u);
}

// The address the page writes reads back as the same settings, for every bar position.
TEST(SettingsTest, WrittenQueryReadsBackAsTheSameSettings)
{
    for (int position = 0; position <= 8000; ++position) {
        TSettings settings;
        settings.Voltage = position;
        settings.Sides = TSidesShown{false, true};
        settings.Fringes = false;
        TSettingsReader reader;
        reader.ReadQuery(SettingsQuery(settings));
        ASSERT_EQ(reader.Messages(), std::vector<std::string>{}) << position;
        // Positions 1 to 8 have no name in a link: the nearest, 9, stands for them.
        EXPECT_EQ(reader.Settings().Voltage, position >= 1 && position <= 8 ? 9 : position);
        EXPECT_EQ(reader.Settings().Sides, settings.Sides);
        EXPECT_EQ(reader.Settings().Fringes, false);
    }
}

}  // namespace
}  // namespace keilfeld
