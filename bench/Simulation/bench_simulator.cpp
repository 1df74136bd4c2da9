// One tick of the simulation clock serving a day's agents, against calling
// the same agents directly.
#include "HBFrame/Halberd/cJXMessage2Standard.h"
#include "HBFrame/Jaxell/JaxellUnix/cJXTimer.h"
#include "VQMSim/Simulator/cVQMSimulator.h"

#include "bench/QMBenchmark.h"

#include <vector>

namespace bench_simulator
{
namespace
{
constexpr int kDayAgents = 60;
// Fast: a day every 100 ms.
constexpr uint64 kDayLength = 100;

uint64 sBenchNow = 1000;
uint64 BenchClock()
{
    return sBenchNow;
}

// A day agent doing next to nothing; the last one of a cycle spends the
// tick's budget, so that the tick ends with the day served.
class cDayAgent : public cIHBMessageTarget2
{
public:
    bool QueryInterface(uint32, void**) override { return false; }
    uint32 AddRef() override { return 1; }
    uint32 Release() override { return 1; }
    bool DoMessage(cIHBMessage2* message) override
    {
        benchmark::DoNotOptimize(mSum += message->GetType());
        if (mbLast)
            sBenchNow += kDayLength;
        return true;
    }

    uint64 mSum = 0;
    bool mbLast = false;
};

void BM_TickServingDayAgents(benchmark::State& state)
{
    cJXTimer::SetTickSource(&BenchClock);
    std::vector<cDayAgent> agents(kDayAgents);
    cVQMSimulator* simulator = new cVQMSimulator();
    simulator->AddRef();
    simulator->Init();
    simulator->SetSimSpeed(2);
    simulator->HiddenResume();
    // Agents are served in the order of their addresses.
    agents.back().mbLast = true;
    for (cDayAgent& agent : agents)
        simulator->AddAgent(&agent, cVQMSimulator::kIntervalDay, cJXString("day"), 3);
    for (auto _ : state)
    {
        sBenchNow += kDayLength;
        simulator->OnTick(0);
    }
    if (agents.front().mSum == 0)
        state.SkipWithError("the day agents were not served");
    simulator->Shutdown();
    simulator->Release();
    cJXTimer::SetTickSource(nullptr);
}
QM_BENCHMARK(BM_TickServingDayAgents);

void BM_DirectCallsOfDayAgents(benchmark::State& state)
{
    std::vector<cDayAgent> agents(kDayAgents);
    cJXAutoRefCount<cJXMessage2Standard> message(new cJXMessage2Standard());
    message->SetType(cVQMSimulator::kMsgNewDay);
    for (auto _ : state)
        for (cDayAgent& agent : agents)
            agent.DoMessage(message);
}
QM_BENCHMARK(BM_DirectCallsOfDayAgents);
} // namespace
} // namespace bench_simulator
