// The electrons' words: German grouping of counts, singular and plural, the stage passed.

#include "texts/electron_texts.hpp"

#include <gtest/gtest.h>

namespace keilfeld {
namespace {

// Compares whole German strings for electron counts, rates and stages, so a changed point, plural
// or word fails here.
TEST(ElectronTexts, CountsAreGroupedByThreesWithAPoint)
{
    // Only 1 takes the singular, 0 the plural; 999 and 1000 lie on either side of the first point.
    // The last count is the largest 64-bit value.
    const struct {
        std::uint64_t Count;
        const char* Text;
    } cases[] = {{0, "0 Elektronen"},
                 {1, "1 Elektron"},
                 {999, "999 Elektronen"},
                 {1000, "1.000 Elektronen"},
                 {70000, "70.000 Elektronen"},
                 {1234567, "1.234.567 Elektronen"},
                 {18446744073709551615ull, "18.446.744.073.709.551.615 Elektronen"}};
    for (const auto& c : cases)
        EXPECT_EQ(ElectronCountText(c.Count), c.Text);
    EXPECT_EQ(ElectronRateText(10000), "Elektronen pro Sekunde: 10.000");
}

TEST(ElectronTexts, DescriptionNamesTheLastStagePassed)
{
    EXPECT_EQ(ElectronScreenDescription(9, 0), "Schirmbild: 9 Elektronen");
    EXPECT_EQ(ElectronScreenDescription(3412, 3), "Schirmbild: 3.412 Elektronen, Stufe 3.000 erreicht");
    // The second argument is the stage's number: 5 gives 70.000 even at a million electrons, and 0
    // leaves the stage out.
    EXPECT_EQ(ElectronScreenDescription(1000000, 5), "Schirmbild: 1.000.000 Elektronen, Stufe 70.000 erreicht");
}

}  // namespace
}  // namespace keilfeld
