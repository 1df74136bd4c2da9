// The main of every benchmark: Google Benchmark's console output, then one
// line per declared pair with the ratio of the two times.
#include "bench/QMBenchmark.h"
#include "bench/cBenchRatio.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <filesystem>
#include <map>
#include <utility>
#include <vector>

namespace
{
// A function-local static is built on first use, so a cBenchRatio constructed during static
// initialization in another source file can append to it whatever order the files initialize in.
std::vector<std::pair<std::string, std::string>>& Pairs()
{
    static std::vector<std::pair<std::string, std::string>> sPairs;
    return sPairs;
}

double Nanoseconds(const benchmark::BenchmarkReporter::Run& run)
{
    // The adjusted time comes in the run's own unit, so 2.5 in a microsecond run becomes 2500.
    // This lets a pair be compared even if its two benchmarks report in different units.
    const double perUnit = run.time_unit == benchmark::kSecond        ? 1e9
                           : run.time_unit == benchmark::kMillisecond ? 1e6
                           : run.time_unit == benchmark::kMicrosecond ? 1e3
                                                                      : 1.0;
    return run.GetAdjustedRealTime() * perUnit;
}

// Keeps each benchmark's time: its median when there are repetitions.
class cRatioReporter : public benchmark::ConsoleReporter
{
public:
    void ReportRuns(const std::vector<Run>& runs) override
    {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& run : runs)
        {
            // A failed run stores no time, so a pair that includes it prints no ratio.
            if (run.error_occurred)
                continue;
            // run_name leaves out the aggregate suffix, so the median is filed under the same key
            // as the plain runs. Repetitions overwrite one another in mTimes, which leaves the
            // last one there.
            const std::string name = run.run_name.str();
            if (run.run_type == Run::RT_Aggregate && run.aggregate_name == "median")
                mMedians[name] = Nanoseconds(run);
            else if (run.run_type == Run::RT_Iteration)
                mTimes[name] = Nanoseconds(run);
        }
    }

    void PrintRatios() const
    {
        for (const auto& [ours, baseline] : Pairs())
        {
            // Time gives 0 for a name that was filtered out, failed or is misspelt, and the check
            // below then skips the pair without a message. It also keeps the division away from
            // zero.
            const double oursTime = Time(ours);
            const double baselineTime = Time(baseline);
            if (oursTime > 0 && baselineTime > 0)
                std::printf("ratio %s / %s = %.2f\n", ours.c_str(), baseline.c_str(),
                            oursTime / baselineTime);
        }
    }

private:
    double Time(const std::string& name) const
    {
        // Medians are searched first, so a single repetition's time is used only when no median
        // was reported.
        for (const auto* times : {&mMedians, &mTimes})
            if (auto found = times->find(name); found != times->end())
                return found->second;
        return 0;
    }

    std::map<std::string, double> mMedians;
    std::map<std::string, double> mTimes;
};
} // namespace

std::string QMBenchArea(const char* file)
{
    // "bench/Drawing/bench_blit.cpp" gives "blit"; a file name without the prefix is returned
    // whole, less its extension.
    std::string area = std::filesystem::path(file).stem().string();
    const std::string prefix = "bench_";
    return area.starts_with(prefix) ? area.substr(prefix.size()) : area;
}

cBenchRatio::cBenchRatio(std::string ours, std::string baseline)
{
    Pairs().emplace_back(std::move(ours), std::move(baseline));
}

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    // Initialize removes the flags it knows from argv, so whatever is left over here is a mistake
    // on the command line and ends the run before anything is timed.
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    cRatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    // Must follow RunSpecifiedBenchmarks, which fills the reporter's maps through ReportRuns.
    reporter.PrintRatios();
    benchmark::Shutdown();
    return 0;
}
