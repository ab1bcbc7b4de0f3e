// A run in the real window allocates nothing per step: what it allocates comes from
// bringing frames to the screen, about sixty times a second. (The drawing itself is counted
// allocation-free on its own in the scene's tests.)

#include "tests/support/counting_allocations.hpp"
#include "tests/ui/form_fixture.hpp"

namespace keilfeld::testing {
namespace {

class FormAllocationTest : public FormTest {
protected:
    // Runs from "Zur Simulation" and "Start" and counts, over 20000 steps (about 90 drawings
    // of each wave front), the allocations and the scene's screen updates.
    void RunAndCount()
    {
        constexpr std::int64_t first = 2000, last = 22000;
        long allocationsAtFirst = 0;
        long long updatesAtFirst = 0;
        form->RunHost.OnStepEnded = [&](std::int64_t step, int) {
            if (step == first) {
                allocationsAtFirst = AllocationCount();
                updatesAtFirst = form->Panel1->ScreenUpdates();
            }
            if (step == last) {
                allocations = AllocationCount() - allocationsAtFirst;
                updates = form->Panel1->ScreenUpdates() - updatesAtFirst;
                form->Simulation.Stopped = true;
            }
        };
        Click(form->Button6);
        Click(form->Button1);
        std::printf("%ld allocations in %lld steps with %lld screen updates\n", allocations,
                    static_cast<long long>(last - first), updates);
    }

    // A screen update costs Qt a few events and regions; one allocation per step would be
    // 20000.
    static constexpr long PerUpdate = 25;
    long allocations = 0;
    long long updates = 0;
};

TEST_F(FormAllocationTest, StepsAllocateNothingBeyondScreenUpdates)
{
    RunAndCount();
    EXPECT_LE(allocations, PerUpdate * (updates + 1)) << allocations << " allocations, " << updates << " updates";
}

// At 150 % the scene is drawn into a display copy at the screen's resolution as well.
TEST_F(FormAllocationTest, StepsAtAZoomAllocateNothingBeyondScreenUpdates)
{
    form->WindowZoom.Set(TZoomSetting{false, 1.5, false});
    form->resize(ScaledSize(ClassicLayoutSize, 1.5));
    QCoreApplication::processEvents();
    ASSERT_EQ(form->Panel1->Surface().DisplayGrid().Scale, 1.5);
    RunAndCount();
    EXPECT_GT(updates, 0);
    EXPECT_LE(allocations, PerUpdate * (updates + 1)) << allocations << " allocations, " << updates << " updates";
}

}  // namespace
}  // namespace keilfeld::testing
