// Runs every benchmark, interleaved and repeated, then prints the ratios the project
// tracks, computed from medians taken in this run. The software extended type's benchmarks
// run in a program of their own: --medians-out=FILE writes a run's medians, and
// --medians-in=FILE adds another run's to the ratios.

#include <benchmark/benchmark.h>

#include <cstdio>
#include <fstream>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace {

// Collects each benchmark's median while still printing the usual console table. main takes its
// own two options out of the arguments, lets the library parse the rest and runs the benchmarks,
// which fills the reporter's map. That map is then written out, topped up from another run's file
// and read for the ratios, in that order, so the written file holds this run's figures alone.
class TMedianCollector : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override
    {
        // The key leaves out the aggregate's suffix and any benchmark arguments, so a family run
        // with several argument sets would keep just the last median.
        for (const Run& run : runs)
            if (run.run_type == Run::RT_Aggregate && run.aggregate_name == "median")
                medians[run.run_name.function_name] = run.GetAdjustedCPUTime();
        ConsoleReporter::ReportRuns(runs);
    }
    std::map<std::string, double> medians;
};

// The value of --name=VALUE among the arguments, taken out of them; empty when absent.
std::string TakeOption(std::vector<char*>& args, std::string_view name)
{
    const std::string prefix = "--" + std::string(name) + "=";
    for (auto it = args.begin() + 1; it != args.end(); ++it)
        if (std::string_view(*it).starts_with(prefix)) {
            std::string value = *it + prefix.size();
            // The erase invalidates the iterator, so the value is copied first and the loop left
            // at once; a repeated option stays in the arguments.
            args.erase(it);
            return value;
        }
    return {};
}

}  // namespace

int main(int argc, char** argv)
{
    std::vector<char*> args(argv, argv + argc);
    const std::string mediansOut = TakeOption(args, "medians-out");
    const std::string mediansIn = TakeOption(args, "medians-in");
    std::string repetitions = "--benchmark_repetitions=7";
    std::string interleave = "--benchmark_enable_random_interleaving=true";
    std::string aggregates = "--benchmark_report_aggregates_only=true";
    // args keeps bare pointers into these three strings, so they must outlive Initialize. Placed
    // ahead of the user's flags, they are parsed first and act as defaults that a later flag
    // overrides.
    args.insert(args.begin() + 1, {repetitions.data(), interleave.data(), aggregates.data()});
    int count = static_cast<int>(args.size());
    benchmark::Initialize(&count, args.data());
    TMedianCollector reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);

    auto& m = reporter.medians;
    if (!mediansOut.empty()) {
        std::ofstream out(mediansOut);
        // Default stream precision keeps six significant digits: 12345.678 is written as 12345.7.
        for (const auto& [name, median] : m)
            out << name << ' ' << median << '\n';
    }
    if (!mediansIn.empty()) {
        std::ifstream in(mediansIn);
        std::string name;
        double median = 0;
        // emplace keeps an existing entry, so this run's median wins over the file's. An
        // unreadable file adds nothing.
        while (in >> name >> median)
            m.emplace(name, median);
    }
    // A benchmark filtered out has no median, and at() would throw, hence the count checks.
    if (m.count("BM_RunStep80") && m.count("BM_PlainLoop80"))
        std::printf("run step / plain loop ratio (80 active, no pacing): %.3f\n",
                    m.at("BM_RunStep80") / m.at("BM_PlainLoop80"));
    if (m.count("BM_RunStep80") && m.count("BM_RunStep80Portable"))
        std::printf("run step, software extended type / hardware (80 active, no pacing): %.2f us / %.2f us = %.2f\n",
                    m.at("BM_RunStep80Portable") / 1000.0, m.at("BM_RunStep80") / 1000.0,
                    m.at("BM_RunStep80Portable") / m.at("BM_RunStep80"));
    if (m.count("BM_PacedStep") && m.count("BM_PacedStepDirty"))
        std::printf("paced step, upper vector halves dirtied before each / as they come: %.2f us / %.2f us = %.3f\n",
                    m.at("BM_PacedStepDirty") / 1000.0, m.at("BM_PacedStep") / 1000.0,
                    m.at("BM_PacedStepDirty") / m.at("BM_PacedStep"));
    // One benchmark iteration runs three delay iterations, so a median of 9 ns prints as 3.0 ns.
    if (m.count("BM_PacingDelayIteration"))
        std::printf("pacing delay iteration: %.1f ns\n", m.at("BM_PacingDelayIteration") / 3.0);
    return 0;
}
