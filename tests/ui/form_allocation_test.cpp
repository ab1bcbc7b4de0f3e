// A run in the real window allocates nothing per step: what it allocates comes from
// bringing frames to the screen, about sixty times a second. (The drawing itself is counted
// allocation-free on its own in the scene's tests.)

#include "counting_allocations.hpp"
#include "form_fixture.hpp"

namespace keilfeld::testing {
namespace {

using FormAllocationTest = FormTest;

TEST_F(FormAllocationTest, StepsAllocateNothingBeyondScreenUpdates)
{
    constexpr std::int64_t first = 2000, last = 22000;  // about 90 drawings of each wave front
    long allocationsAtFirst = 0, allocations = 0;
    long long updatesAtFirst = 0, updates = 0;
    form->StepObserver = [&](std::int64_t step) {
        if (step == first) {
            allocationsAtFirst = AllocationCount();
            updatesAtFirst = form->Panel1->ScreenUpdates();
        }
        if (step == last) {
            allocations = AllocationCount() - allocationsAtFirst;
            updates = form->Panel1->ScreenUpdates() - updatesAtFirst;
            Stopped = true;
        }
    };
    Click(form->Button6);
    Click(form->Button1);
    // A screen update costs Qt a few events and regions; one allocation per step would be
    // 20000.
    constexpr long perUpdate = 25;
    EXPECT_LE(allocations, perUpdate * (updates + 1)) << allocations << " allocations, " << updates << " updates";
    std::printf("%ld allocations in %lld steps with %lld screen updates\n", allocations,
                static_cast<long long>(last - first), updates);
}

}  // namespace
}  // namespace keilfeld::testing
