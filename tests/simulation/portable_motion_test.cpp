// The run's motion with the software extended type against the x87 unit, from states that
// take each way through it (motion_cases.cpp). The software type's variant shares the
// hardware's names, so its motion is printed by a program of its own and compared here line
// by line.

#include "tests/simulation/motion_probe.hpp"
#include "tests/support/child_process.hpp"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

namespace {
using namespace motion_probe;

TEST(PortableMotionTest, EveryWayThroughAStepGivesTheHardwaresValuesAndFault)
{
    const keilfeld::testing::TChildResult portable =
        keilfeld::testing::RunChild({KEILFELD_MOTION_PROBE_PORTABLE}, {}, ".", std::chrono::seconds(60));
    ASSERT_TRUE(portable.Exited && portable.ExitCode == 0) << portable.Err;
    std::istringstream lines(portable.Out);
    for (const TCase& probe : ProbeCases()) {
        SCOPED_TRACE(probe.Name);
        std::string line;
        ASSERT_TRUE(std::getline(lines, line)) << "the portable probe printed fewer cases";
        EXPECT_EQ(line, keilfeld::MoveOnce(probe));
    }
    std::string extra;
    EXPECT_FALSE(std::getline(lines, extra)) << "the portable probe printed more cases";
}

}  // namespace
