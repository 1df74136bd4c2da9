/*
 * Measures two costs of sound events against a plain baseline: getting and returning their memory,
 * and passing them to handlers. The first pair runs the event class's own operators against the
 * global ones in the same pattern. The second posts 1000 events to a sound system and times its
 * Update, against calling the same kind of handlers in a bare loop.
 */
#include "HBFrame/Sound/cHBSndEventStd.h"
#include "HBFrame/Sound/tests/cFakeSndRenderer.h"
#include "HBFrame/Sound/tests/cManualSndSys.h"
#include "HBFrame/Sound/tests/cRecordingHandler.h"
#include "bench/QMBenchmark.h"
#include "bench/cBenchRatio.h"

#include <new>
#include <vector>

namespace bench_sound
{
namespace
{
constexpr int kEvents = 100000;
constexpr int kQueued = 1000;
constexpr int kHandlers = 3;

// A burst of events made and then released, as a busy second queues them.
void BM_EventsThroughTheFixedAllocator(benchmark::State& state)
{
    std::vector<void*> blocks(kEvents);
    for (auto _ : state)
    {
        // The whole burst is allocated before any block is returned, so 100000 blocks are live at
        // once. The operators are called directly, so no event is constructed and only the memory
        // is measured.
        for (void*& block : blocks)
            block = cHBSndEventStd::operator new(sizeof(cHBSndEventStd));
        // Blocks go back in the order they were handed out, with the size they were requested at.
        for (void* block : blocks)
            cHBSndEventStd::operator delete(block, sizeof(cHBSndEventStd));
        benchmark::DoNotOptimize(blocks.data());
    }
}

void BM_EventsThroughNewAndDelete(benchmark::State& state)
{
    std::vector<void*> blocks(kEvents);
    for (auto _ : state)
    {
        for (void*& block : blocks)
            block = ::operator new(sizeof(cHBSndEventStd));
        for (void* block : blocks)
            ::operator delete(block);
        benchmark::DoNotOptimize(blocks.data());
    }
}

// Three handlers that let every event pass, so each is asked.
std::vector<cJXAutoRefCount<cRecordingHandler>> Handlers()
{
    std::vector<cJXAutoRefCount<cRecordingHandler>> handlers;
    for (int i = 0; i < kHandlers; ++i)
        handlers.emplace_back(new cRecordingHandler(false));
    return handlers;
}

void BM_UpdateOfQueuedEvents(benchmark::State& state)
{
    cJXAutoRefCount<cManualSndSys> sounds(new cManualSndSys);
    cJXAutoRefCount<cFakeSndRenderer> renderer(new cFakeSndRenderer);
    sounds->Init();
    sounds->RegisterRenderer(renderer);
    auto handlers = Handlers();
    for (auto& handler : handlers)
        sounds->RegisterEventHandler(handler);
    for (auto _ : state)
    {
        // Emptying the handlers' records and posting the events stay outside the measured time,
        // which leaves Update alone in it.
        state.PauseTiming();
        for (auto& handler : handlers)
            handler->mSeen.clear();
        for (uint32 i = 0; i < kQueued; ++i)
            sounds->PostEvent(1, i, 0, 0, 0);
        state.ResumeTiming();
        sounds->Update(20);
    }
    sounds->Shutdown();
}

void BM_HandlersCalledDirectly(benchmark::State& state)
{
    auto handlers = Handlers();
    // The events are made once and reused, so creating them is not measured; the loop below makes
    // 1000 times 3, or 3000, DoEvent calls a pass.
    std::vector<cJXAutoRefCount<cIHBSndEventStd>> events;
    for (uint32 i = 0; i < kQueued; ++i)
        events.emplace_back(new cHBSndEventStd(1, i, 0, 0, 0));
    for (auto _ : state)
    {
        state.PauseTiming();
        for (auto& handler : handlers)
            handler->mSeen.clear();
        state.ResumeTiming();
        for (auto& event : events)
            for (auto& handler : handlers)
                handler->DoEvent(event);
    }
}
} // namespace

QM_BENCHMARK(BM_EventsThroughTheFixedAllocator);
QM_BENCHMARK(BM_EventsThroughNewAndDelete);
QM_BENCHMARK(BM_UpdateOfQueuedEvents);
QM_BENCHMARK(BM_HandlersCalledDirectly);
QM_BENCH_RATIO("BM_EventsThroughTheFixedAllocator", "BM_EventsThroughNewAndDelete");
QM_BENCH_RATIO("BM_UpdateOfQueuedEvents", "BM_HandlersCalledDirectly");
} // namespace bench_sound
