// keilfeld-trace: runs the simulation headless and prints its recycling, its active counts
// and the final state of every wave front.

#include "fpu_errors.hpp"
#include "run_loop.hpp"
#include "trace_options.hpp"
#include "wave_fronts.hpp"

#include <cstdio>
#include <exception>
#include <string>
#include <vector>

namespace {
using namespace keilfeld;

class TTraceHost : public TRunHost {
public:
    explicit TTraceHost(const trace::TTraceOptions& options) : options_(options) {}

    void DrawWaveFront(int) override {}
    int VoltagePosition() override { return options_.Voltage; }
    void RefreshPaintBox() override {}
    void ProcessMessages() override {}

    void WaveFrontRecycled(std::int64_t step, int index) override
    {
        std::printf("recycle %lld %d\n", static_cast<long long>(step), index);
    }

    void StepEnded(std::int64_t step, int activeCount) override
    {
        if (activeCount != lastActive_) {
            std::printf("active %lld %d\n", static_cast<long long>(step), activeCount);
            lastActive_ = activeCount;
        }
        if (step >= options_.Steps)
            Stopped = true;
    }

private:
    const trace::TTraceOptions& options_;
    int lastActive_ = 1;
};

void PrintTable()
{
    for (int k = 1; k <= WaveFrontCount; ++k)
        for (int p = 0; p < 4; ++p) {
            const TWavePoint& w = WaveFronts[k][p];
            std::printf("wavefront %d %d %La %La %La %La %d %d %d\n", k, p, w.X, w.Y, w.VX, w.VY, w.ScreenX,
                        w.ScreenY, w.Ticks);
        }
}
}  // namespace

int main(int argc, char** argv)
{
    const std::vector<std::string> args(argv + 1, argv + argc);
    const trace::TParseResult parsed = trace::ParseTraceOptions(args);
    if (!parsed.Options) {
        std::fprintf(stderr, "%s\n", parsed.Error.c_str());
        return 2;
    }
    const trace::TTraceOptions& options = *parsed.Options;
    if (options.Help) {
        std::fputs(trace::TraceUsage().c_str(), stdout);
        return 0;
    }

    InitFloatingPointEnvironment();
    SpeedSetting = options.Speed;
    try {
        TTraceHost host(options);
        RunSimulation(host, TRunOptions{.Pacing = false});
    } catch (const std::exception& error) {
        std::fprintf(stderr, "keilfeld-trace: %s\n", error.what());
        return 1;
    }
    PrintTable();
    return 0;
}
