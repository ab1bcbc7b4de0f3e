// The scene in words for a screen reader: the sentences whole, for each kind of state.

#include "texts/scene_description.hpp"

#include "tests/texts/table_file.hpp"

#include <gtest/gtest.h>

#include <sstream>
#include <string>

namespace keilfeld {
namespace {

// The table the page's test reads too (scene_descriptions.txt): the state's fields, the
// fringes' caption, the description.
TEST(SceneDescriptionTest, SaysTheRunTheVoltageTheHalvesAndTheShownFringes)
{
    const auto rows = testing::TableRows("scene_descriptions.txt");
    ASSERT_EQ(rows.size(), 8u);
    for (const auto& row : rows) {
        ASSERT_EQ(row.size(), 3u);
        std::istringstream fields(row[0]);
        int running = 0, paused = 0, left = 0, right = 0;
        TSceneState state{};
        fields >> running >> paused >> state.ActiveWaveFronts >> state.Voltage >> left >> right;
        ASSERT_TRUE(fields) << row[0];
        state.RunExecuting = running != 0;
        state.Paused = paused != 0;
        state.LeftHalf = left != 0;
        state.RightHalf = right != 0;
        state.Fringes = row[1];
        EXPECT_EQ(DescribeScene(state), row[2]);
    }
}

}  // namespace
}  // namespace keilfeld
