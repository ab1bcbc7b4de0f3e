// The voltage readout's text and what a typed voltage sets, on UTF-8.

#include "texts/voltage_readout.hpp"

#include "tests/texts/table_file.hpp"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <utility>

namespace keilfeld {
namespace {

TEST(VoltageReadoutTest, RoundsOnTheDecimalValue)
{
    const std::pair<int, const char*> table[] = {
        {0, "0,0"},    {49, "0,0"},   {50, "0,1"},   {150, "0,2"},  {4949, "4,9"},
        {4950, "5,0"}, {5000, "5,0"}, {7999, "8,0"}, {8000, "8,0"},
    };
    for (const auto& [position, text] : table)
        EXPECT_EQ(FormatVoltageReadout(position, U','), text) << position;
}

TEST(VoltageReadoutTest, WritesTheSeparatorInUtf8)
{
    EXPECT_EQ(FormatVoltageReadout(4950, U'.'), "5.0");
    EXPECT_EQ(FormatVoltageReadout(4950, U'\u066B'), "5\u066B0");         // Arabic
    EXPECT_EQ(FormatVoltageReadout(4950, char32_t{0xD800}), "5\uFFFD0");  // no character
}

// The table the page's test reads too (voltage_entries.txt): POSITION|TEXT, "-" for none.
TEST(VoltageEntryTest, TypedVoltagesBecomeBarPositions)
{
    const auto rows = testing::TableRows("voltage_entries.txt");
    ASSERT_EQ(rows.size(), 28u);
    for (const auto& row : rows) {
        ASSERT_EQ(row.size(), 2u);
        const std::optional<int> expected = row[0] == "-" ? std::nullopt : std::optional<int>(std::stoi(row[0]));
        EXPECT_EQ(VoltagePositionFromEntry(row[1]), expected) << '"' << row[1] << '"';
    }
}

TEST(VoltageEntryTest, WhiteSpaceCountsOnlyAroundTheVoltage)
{
    const std::pair<const char*, std::optional<int>> table[] = {
        {"\t2,5\r\n", 2500},         {"\u00A02,5\u3000", 2500},  // no-break and ideographic space
        {"\u20022,5\u2029", 2500},                               // en space, paragraph separator
        {"2 ,5", std::nullopt},      {"0 5", std::nullopt},
        {"\u200B2,5", std::nullopt},  // a zero-width space is no white space
        {"\uFEFF2,5", std::nullopt},
    };
    for (const auto& [text, position] : table)
        EXPECT_EQ(VoltagePositionFromEntry(text), position) << text;
}

TEST(VoltageEntryTest, TextThatIsNoUtf8IsNoVoltage)
{
    for (const char* text : {"\xC0\xA0"
                             "5",
                             "5\xE3\x80",
                             "\xFF"
                             "5",
                             "5\x80"})
        EXPECT_EQ(VoltagePositionFromEntry(text), std::nullopt) << text;
    // A zero byte is a character like any other, not the end.
    EXPECT_EQ(VoltagePositionFromEntry(std::string_view("5\0", 2)), std::nullopt);
}

TEST(VoltageEntryTest, LongWhiteSpaceIsReadToItsEnd)
{
    const std::string spaces(100'000, ' ');
    EXPECT_EQ(VoltagePositionFromEntry(spaces + "x"), std::nullopt);
    EXPECT_EQ(VoltagePositionFromEntry(spaces + "x" + spaces), std::nullopt);
    EXPECT_EQ(VoltagePositionFromEntry(spaces + "4,5" + spaces), 4500);
    EXPECT_EQ(VoltagePositionFromEntry(std::string(100'000, '0') + ",5"), 500);
}

}  // namespace
}  // namespace keilfeld
