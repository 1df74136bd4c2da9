/*
 * Times two delivery paths of cHBMessageServer2: MessageSend hands one prebuilt message to forty
 * targets, while MessagePost queues fresh messages that OnTick then delivers to one. Targets
 * register for message type 7, which must match the type given to MakeMessage. Each benchmark
 * removes its targets before returning, because they are destroyed before the server, which was
 * declared first.
 */
#include "HBFrame/Halberd/cHBMessageServer2.h"
#include "HBFrame/Halberd/cJXMessage2Standard.h"

#include "bench/QMBenchmark.h"

#include <vector>

namespace bench_messages
{
namespace
{
// Counts what it receives; lives on the stack, so releases never free it.
class CountingTarget : public cIHBMessageTarget2
{
public:
    bool QueryInterface(uint32, void**) override { return false; }
    uint32 AddRef() override { return ++mRefCount; }
    uint32 Release() override { return --mRefCount; }
    bool DoMessage(cIHBMessage2*) override
    {
        ++mReceived;
        return true;
    }

    uint32 mRefCount = 0;
    uint64 mReceived = 0;
};

cJXAutoRefCount<cJXMessage2Standard> MakeMessage(uint32 type)
{
    cJXAutoRefCount<cJXMessage2Standard> message(new cJXMessage2Standard);
    message->SetType(type);
    return message;
}
} // namespace

static void BM_SendToFortySubscribers(benchmark::State& state)
{
    cHBMessageServer2 server;
    // Sized once and never grown, since the server is given the elements' addresses and a
    // reallocation would move them.
    std::vector<CountingTarget> targets(40);
    for (CountingTarget& target : targets)
        server.AddNotification(&target, 7);
    auto message = MakeMessage(7);
    for (auto _ : state)
        server.MessageSend(message);
    benchmark::DoNotOptimize(targets.front().mReceived);
    for (CountingTarget& target : targets)
        server.RemoveNotification(&target, 7);
}
QM_BENCHMARK(BM_SendToFortySubscribers);

// Builds, posts and drains 10,000 messages to one subscriber per iteration.
static void BM_PostAndDrainTenThousand(benchmark::State& state)
{
    constexpr int kMessages = 10000;
    cHBMessageServer2 server;
    CountingTarget target;
    server.AddNotification(&target, 7);
    for (auto _ : state)
    {
        // Building each message is part of the measured time, unlike in the send benchmark, which
        // reuses one.
        for (int i = 0; i < kMessages; ++i)
            server.MessagePost(MakeMessage(7), false);
        server.OnTick(0);
    }
    // Makes the reported rate count messages: 3 iterations give 30,000 items.
    state.SetItemsProcessed(state.iterations() * kMessages);
    benchmark::DoNotOptimize(target.mReceived);
    server.RemoveNotification(&target, 7);
}
QM_BENCHMARK(BM_PostAndDrainTenThousand)->Unit(benchmark::kMillisecond);
} // namespace bench_messages
