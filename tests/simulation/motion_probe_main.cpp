// Prints MoveOnce of every probe case, one line each: the software extended type's motion for
// the test that holds it against the x87 unit's in a process of its own.

#include "tests/simulation/motion_probe.hpp"

#include <cstdio>

int main()
{
    for (const motion_probe::TCase& probe : motion_probe::ProbeCases())
        std::printf("%s\n", keilfeld::MoveOnce(probe).c_str());
    return std::fflush(stdout) == 0 ? 0 : 1;
}
