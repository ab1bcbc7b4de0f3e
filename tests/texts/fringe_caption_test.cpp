// The fringes' caption: what reaches the screen, how many maxima, their spacing rounded.

#include "texts/fringe_caption.hpp"

#include <gtest/gtest.h>

#include <tuple>

namespace keilfeld {
namespace {

TEST(FringeCaptionTest, NamesTheMaximaAndTheirRoundedSpacing)
{
    const std::tuple<bool, int, double, const char*> table[] = {
        {false, 0, 0.0, "Noch keine Welle am Schirm"},
        {true, 0, 0.0, "Keine Interferenzstreifen"},
        {true, 1, 0.0, "1 Maximum"},
        {true, 2, 181.2, "2 Maxima, Abstand 181 px"},
        {true, 7, 22.5, "7 Maxima, Abstand 23 px"},  // a half rounds away from zero, not to even
        {true, 7, 23.49, "7 Maxima, Abstand 23 px"},
        {true, 12, 24.5, "12 Maxima, Abstand 25 px"},
        {true, 3, 0.4, "3 Maxima, Abstand 0 px"},
    };
    for (const auto& [reached, count, spacing, caption] : table)
        EXPECT_EQ(FringeCaption(reached, count, spacing), caption) << count << " " << spacing;
}

TEST(FringeCaptionTest, SaysWhenNoHalfIsChosenAndWhichVoltageAHeldCaptionBelongsTo)
{
    EXPECT_EQ(NoHalfChosenCaption(), "Keine Wellenfront gew\u00e4hlt");
    EXPECT_EQ(CaptionAtVoltage(FringeCaption(true, 5, 37.2), "5,0"), "5 Maxima, Abstand 37 px (bei 5,0)");
}

}  // namespace
}  // namespace keilfeld
