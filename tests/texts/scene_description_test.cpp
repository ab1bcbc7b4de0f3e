// The scene in words for a screen reader: the sentences whole, for each kind of state.

#include "texts/scene_description.hpp"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

namespace keilfeld {
namespace {

// The table the page's test reads too (scene_descriptions.txt).
TEST(SceneDescriptionTest, SaysTheRunTheVoltageTheHalvesAndTheShownFringes)
{
    std::ifstream file(KEILFELD_TEXTS_TABLES "/scene_descriptions.txt");
    ASSERT_TRUE(file) << "scene_descriptions.txt";
    int rows = 0;
    for (std::string line; std::getline(file, line);) {
        if (line.empty() || line.front() == '#')
            continue;
        const std::size_t first = line.find('|'), second = line.find('|', first + 1);
        ASSERT_NE(second, std::string::npos) << line;
        std::istringstream fields(line.substr(0, first));
        int running = 0, paused = 0, left = 0, right = 0;
        TSceneState state{};
        fields >> running >> paused >> state.ActiveWaveFronts >> state.Voltage >> left >> right;
        ASSERT_TRUE(fields) << line;
        state.RunExecuting = running != 0;
        state.Paused = paused != 0;
        state.LeftHalf = left != 0;
        state.RightHalf = right != 0;
        state.Fringes = line.substr(first + 1, second - first - 1);
        EXPECT_EQ(DescribeScene(state), line.substr(second + 1));
        ++rows;
    }
    EXPECT_EQ(rows, 8);
}

}  // namespace
}  // namespace keilfeld
