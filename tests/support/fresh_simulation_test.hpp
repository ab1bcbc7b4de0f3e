#pragma once
// A test with a simulation of its own, in the program's all-zero start state, and the
// floating-point environment as the program sets it.

#include "simulation/fpu_errors.hpp"
#include "simulation/wave_fronts.hpp"

#include <gtest/gtest.h>

namespace keilfeld::testing {

class FreshSimulationTest : public ::testing::Test {
protected:
    void SetUp() override { InitFloatingPointEnvironment(); }

    TSimulationState Simulation;
};

}  // namespace keilfeld::testing
