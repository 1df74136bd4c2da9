/*
 * Compares a log line stopped by the output level with one that passes it. Both send the same text
 * and arguments through an ErrorsOnlyService and differ only in level; the stream behind it is a
 * null one.
 */
#include "HBFrame/Jaxell/cJXNullOStream.h"
#include "HBFrame/Tools/HBLog/HBLogLevels.h"
#include "HBFrame/Tools/HBLog/cService.h"

#include <benchmark/benchmark.h>

namespace
{
// A running service with one stream back end that lets through errors only.
struct ErrorsOnlyService
{
    ErrorsOnlyService()
    {
        service.AddRef();
        service.Init();
        // Clears whatever back ends Init set up, leaving the null stream as the only output.
        service.RemoveAllOutputBackEnds();
        stream.AddRef();
        service.AddOutputStream("file", &stream, false, nullptr);
        service.SetOutputLevel(nullptr, nullptr, nHBLog::LogLevelFromString("errors"));
    }
    // Shutdown comes before the members go, because the stream, declared last, is destroyed before
    // the service.
    ~ErrorsOnlyService() { service.Shutdown(); }

    nHBLog::cService service;
    cJXNullOStream stream;
};
} // namespace

static void BM_FilteredOutLine(benchmark::State& state)
{
    ErrorsOnlyService log;
    int i = 0;
    for (auto _ : state)
        log.service.OutputLevel("Simulation", nHBLog::kLevelDebug, "tick %d of %s at %f\n", ++i, "region",
                                1.5);
}
BENCHMARK(BM_FilteredOutLine);

static void BM_WrittenLine(benchmark::State& state)
{
    ErrorsOnlyService log;
    int i = 0;
    for (auto _ : state)
        log.service.OutputLevel("Simulation", nHBLog::kLevelErrors, "tick %d of %s at %f\n", ++i, "region",
                                1.5);
}
BENCHMARK(BM_WrittenLine);
