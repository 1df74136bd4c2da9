/*
 * Times one OnIdle call of the framework with 60 small services registered, whose ticks do almost
 * nothing, so that the framework's own pass is what counts.
 */
#include "HBFrame/Halberd/cHBFramework.h"

#include "bench/QMBenchmark.h"

#include <vector>

namespace bench_framework
{
namespace
{
class cBenchService : public cJXSystemService
{
public:
    cBenchService(uint32 id, int32 tickPriority) : cJXSystemService(id, 0, tickPriority) {}
    bool OnTick(uint32 count) override
    {
        benchmark::DoNotOptimize(mTicks += count);
        return true;
    }

private:
    uint32 mTicks = 0;
};
} // namespace

// One main-loop step over a game's worth of ticking services.
static void BM_FrameworkPassOver60TickingServices(benchmark::State& state)
{
    cHBFramework framework;
    framework.ToggleTick(true);
    std::vector<cJXAutoRefCount<cIHBSystemService>> services;
    for (uint32 i = 0; i < 60; ++i)
    {
        // IDs run from 1 to 60, and the tick priorities cycle through 0 to 6, so many services
        // share one.
        services.emplace_back(new cBenchService(i + 1, static_cast<int32>(i % 7)));
        framework.AddToTick(services.back());
        // Fifteen of the services, i = 0, 4 and so on up to 56, are registered for idle calls too.
        if (i % 4 == 0)
            framework.AddToOnIdle(services.back());
    }
    for (auto _ : state)
        framework.OnIdle();
}
QM_BENCHMARK(BM_FrameworkPassOver60TickingServices);
} // namespace bench_framework
