// The desktop's side of the browser/desktop step-rate ratio: the browser's core as compiled
// for this machine (the x87 unit computes), paced and drawn as in the page, run headless to
// the defaults' steady state (80 wave fronts), then timed.
//
// keilfeld-web-core-rate [SECONDS]   prints "steps per second: R"

#include <chrono>
#include <cstdio>
#include <cstdlib>

extern "C" {
void kf_set_voltage(int position);
void kf_start(int speed);
int kf_run(int maxSteps, double budgetMs);
int kf_active_count();
}

int main(int argc, char** argv)
{
    const double seconds = argc > 1 ? std::atof(argv[1]) : 5.0;
    kf_set_voltage(5000);
    kf_start(20);
    if (kf_run(180000, 1e9) != 180000)
        return 1;
    const auto start = std::chrono::steady_clock::now();
    long long steps = 0;
    double elapsed = 0;
    while (elapsed < seconds) {
        const int done = kf_run(1000, 1e9);
        if (done < 0)
            return 1;
        steps += done;
        elapsed = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    }
    std::printf("steps per second: %.0f (%d wave fronts active)\n", static_cast<double>(steps) / elapsed,
                kf_active_count());
    return 0;
}
