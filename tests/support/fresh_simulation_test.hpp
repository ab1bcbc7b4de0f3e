#pragma once
// A test that starts from the program's all-zero simulation state and leaves it so.

#include "fpu_errors.hpp"
#include "wave_fronts.hpp"

#include <gtest/gtest.h>

namespace keilfeld::testing {

class FreshSimulationTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        InitFloatingPointEnvironment();
        ResetSimulationState();
    }
    void TearDown() override { ResetSimulationState(); }
};

}  // namespace keilfeld::testing
