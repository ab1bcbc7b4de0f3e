// The scene in words for a screen reader: the sentences whole, for each kind of state.

#include "scene_description.hpp"

#include <gtest/gtest.h>

#include <utility>

namespace keilfeld {
namespace {

TEST(SceneDescriptionTest, SaysTheRunTheVoltageTheHalvesAndTheShownFringes)
{
    const std::pair<TSceneState, const char*> table[] = {
        {{false, false, 0, "5,0", true, true},
         "Keine Simulation läuft. Ablenkspannung 5,0. Gezeichnet werden beide Hälften der Wellenfronten."},
        {{true, false, 1, "0,1", true, false},
         "Simulation läuft, 1 Wellenfront unterwegs. Ablenkspannung 0,1. Gezeichnet wird nur die linke Hälfte der "
         "Wellenfronten."},
        {{true, true, 17, "8.0", false, true},
         "Simulation angehalten, 17 Wellenfronten unterwegs. Ablenkspannung 8.0. Gezeichnet wird nur die rechte "
         "Hälfte der Wellenfronten."},
        {{true, false, 0, "5,0", false, false},
         "Simulation läuft, 0 Wellenfronten unterwegs. Ablenkspannung 5,0. Keine Hälfte der Wellenfronten wird "
         "gezeichnet."},
        {{true, false, 120, "2\u066B5", true, true, "7 Maxima, Abstand 23 px"},
         "Simulation läuft, 120 Wellenfronten unterwegs. Ablenkspannung 2\u066B5. Gezeichnet werden beide Hälften der "
         "Wellenfronten. Intensität am Schirm: 7 Maxima, Abstand 23 px."},
        // With no run, the state's count and pause say nothing.
        {{false, true, 3, "5,0", false, false, "Noch keine Welle am Schirm"},
         "Keine Simulation läuft. Ablenkspannung 5,0. Keine Hälfte der Wellenfronten wird gezeichnet. Intensität am "
         "Schirm: Noch keine Welle am Schirm."},
    };
    for (const auto& [state, description] : table)
        EXPECT_EQ(DescribeScene(state), description);
}

}  // namespace
}  // namespace keilfeld
