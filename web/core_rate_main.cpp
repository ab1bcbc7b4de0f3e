// The desktop's side of the browser/desktop step-rate ratio: the browser's core as compiled
// for this machine (the x87 unit computes), paced and drawn as in the page, run headless to
// the defaults' steady state (80 wave fronts), then timed. With a scale it also keeps the
// scene's display copy at that scale, as the page does on a screen of that size.
//
// keilfeld-web-core-rate [SECONDS] [--scale S]   prints "steps per second: R"
// keilfeld-web-core-rate --stdin [--scale S]     the same line for each number of seconds read

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>

extern "C" {
void kf_set_voltage(int position);
int kf_set_display_scale(double scale);
void kf_show_display();
void kf_start(int speed);
int kf_run(int maxSteps, double budgetMs);
int kf_active_count();
}

namespace {
// The run's steps per second over `seconds`, one call after another with nothing between.
double MeasuredRate(double seconds)
{
    const auto start = std::chrono::steady_clock::now();
    long long steps = 0;
    double elapsed = 0;
    while (elapsed < seconds) {
        const int done = kf_run(1000, 1e9);
        if (done < 0)
            std::exit(1);
        steps += done;
        elapsed = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    }
    return static_cast<double>(steps) / elapsed;
}
}  // namespace

int main(int argc, char** argv)
{
    const bool fromInput = argc > 1 && std::strcmp(argv[1], "--stdin") == 0;
    const double seconds = argc > 1 && !fromInput ? std::atof(argv[1]) : 5.0;
    if (argc > 3 && std::strcmp(argv[2], "--scale") == 0) {
        if (!kf_set_display_scale(std::atof(argv[3])))
            return 1;
        kf_show_display();
    }
    kf_set_voltage(5000);
    kf_start(20);
    if (kf_run(180000, 1e9) != 180000)
        return 1;
    if (!fromInput) {
        std::printf("steps per second: %.0f (%d wave fronts active)\n", MeasuredRate(seconds), kf_active_count());
        return 0;
    }
    // One measurement for each number of seconds read, so that a benchmark can take turns
    // with another program; the run goes on from where the last one stopped.
    std::printf("ready\n");
    std::fflush(stdout);
    double wanted = 0;
    while (std::scanf("%lf", &wanted) == 1) {
        std::printf("steps per second: %.0f (%d wave fronts active)\n", MeasuredRate(wanted), kf_active_count());
        std::fflush(stdout);
    }
    return 0;
}
