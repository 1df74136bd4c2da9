#include "HBFrame/Jaxell/Files/cJXNullOStream.h"
#include "HBFrame/Tools/HBLog/HBLogLevels.h"
#include "HBFrame/Tools/HBLog/cService.h"
#include "bench/cBenchRatio.h"

#include "bench/QMBenchmark.h"

#include <atomic>
#include <cstdio>

namespace bench_logging
{
namespace
{
// A running service with one stream back end that lets through errors only.
struct ErrorsOnlyService
{
    ErrorsOnlyService()
    {
        service.AddRef();
        service.Init();
        service.RemoveAllOutputBackEnds();
        stream.AddRef();
        service.AddOutputStream("file", &stream, false, nullptr);
        service.SetOutputLevel(nullptr, nullptr, nHBLog::LogLevelFromString("errors"));
    }
    ~ErrorsOnlyService() { service.Shutdown(); }

    nHBLog::cService service;
    cJXNullOStream stream;
};
} // namespace

// Argument: the line's level; errors only are written, debug is filtered out.
static void BM_LogLine(benchmark::State& state)
{
    ErrorsOnlyService log;
    const int level = int(state.range(0));
    int i = 0;
    for (auto _ : state)
        log.service.OutputLevel("Simulation", level, "tick %d of %s at %f\n", ++i, "region", 1.5);
}
QM_BENCHMARK(BM_LogLine)->ArgName("level")->Arg(nHBLog::kLevelDebug)->Arg(nHBLog::kLevelErrors);

// What the fastest logging libraries do for a filtered line: one relaxed load
// of a level and a compare, nothing formatted.
static void BM_LevelCheckBaseline(benchmark::State& state)
{
    static std::atomic<int> threshold{nHBLog::kLevelErrors + 1};
    int i = 0;
    for (auto _ : state)
    {
        if (nHBLog::kLevelDebug < threshold.load(std::memory_order_relaxed))
            std::printf("tick %d of %s at %f\n", ++i, "region", 1.5);
        benchmark::ClobberMemory();
    }
}
QM_BENCHMARK(BM_LevelCheckBaseline);
QM_BENCH_RATIO("BM_LogLine/level:7", "BM_LevelCheckBaseline");
} // namespace bench_logging
