/*
 * Sends 10,000 position events to a sound manager with 1,000 running sounds, and sets that against
 * storing the same positions in a hash map. StartedManager starts the instances through events,
 * with cArraySoundMgr supplying a fake sound for each request. PositionEvents builds the same
 * events for both benchmarks before their loops start.
 */
#include "HBFrame/Jaxell/Objects/cJXAutoRefCount.h"
#include "HBFrame/Jaxell/Objects/cJXCountedObject.h"
#include "HBFrame/Sound/CueMan/cIHBSndRegisterSet.h"
#include "HBFrame/Sound/cHBSndEventStd.h"
#include "HBFrame/Sound/cIHBSnd.h"
#include "HBFrame/Sound/tests/cNeutralSndMgr.h"
#include "HBFrame/Sound/tests/cNeutralSndSys.h"
#include "Q3DLib/cQ3DVector3.h"
#include "VQMAudio/Manager/VQMSoundEvents.h"
#include "VQMAudio/Manager/cVQMAudioSoundManager.h"
#include "VQMAudio/tests/cFakeGameSnd.h"
#include "bench/QMBenchmark.h"
#include "bench/cBenchRatio.h"

#include <array>
#include <unordered_map>
#include <vector>

namespace bench_gamesounds
{
namespace
{
constexpr uint32 kInstances = 1000;
constexpr uint32 kEvents = 10000;

// A fake game sound whose registers are a plain array, so that the
// manager's own work is what the benchmark measures.
class cArrayRegisterSnd : public cFakeGameSnd
{
public:
    cArrayRegisterSnd() : cFakeGameSnd(0) {}

    bool SetRegisterVal(int32 id, int32 value, bool) override
    {
        // The unsigned cast keeps the index in range even for a negative ID. IDs that differ by 80
        // share a slot: 85 lands in 5. GetRegisterVal must use the same mapping.
        mArray[uint32(id) % mArray.size()] = value;
        return true;
    }
    int32 GetRegisterVal(int32 id) const override { return mArray[uint32(id) % mArray.size()]; }

private:
    std::array<int32, 80> mArray{};
};

class cArraySoundMgr : public cNeutralSndMgr
{
public:
    bool GetSound(uint32, uint32, cIHBVariant*, uint32 iid, void** out) override
    {
        // Every request gets a new sound, whatever IDs are asked for. The local reference ends on
        // return, so the one obtained through QueryInterface is what the caller keeps.
        cJXAutoRefCount<cArrayRegisterSnd> sound(new cArrayRegisterSnd);
        return sound->QueryInterface(iid, out);
    }
};

// Each instance its own one-off sound, so that no limit refuses one.
cJXAutoRefCount<cVQMAudioSoundManager> StartedManager(cNeutralSndSys* sounds, cIHBSndMgr* soundMgr)
{
    cJXAutoRefCount<cVQMAudioSoundManager> manager(new cVQMAudioSoundManager);
    manager->Init(sounds, soundMgr);
    // Instances are numbered from 1 to kInstances inclusive, the range that PositionEvents
    // addresses.
    for (uint32 i = 1; i <= kInstances; ++i)
    {
        cJXAutoRefCount<cHBSndEventStd> start(new cHBSndEventStd(nVQMSoundEvent::kStartSound, i, i, 0, 0));
        manager->DoEvent(start);
    }
    return manager;
}

std::vector<cJXAutoRefCount<cHBSndEventStd>> PositionEvents()
{
    std::vector<cJXAutoRefCount<cHBSndEventStd>> events;
    // 7919 shares no factor with 1000, so any 1000 consecutive events reach each instance once, in
    // scattered order: i = 1 goes to 920 and i = 2 to 839. The position is (i, -i, 3i), with the
    // negative part carried as an unsigned value.
    for (uint32 i = 0; i < kEvents; ++i)
        events.emplace_back(new cHBSndEventStd(nVQMSoundEvent::kSetSoundPosition, 1 + (i * 7919) % kInstances,
                                               i, uint32(-int32(i)), i * 3));
    return events;
}

void BM_PositionEventsThroughTheManager(benchmark::State& state)
{
    cJXAutoRefCount<cNeutralSndSys> sounds(new cNeutralSndSys);
    cJXAutoRefCount<cArraySoundMgr> soundMgr(new cArraySoundMgr);
    cJXAutoRefCount<cVQMAudioSoundManager> manager = StartedManager(sounds, soundMgr);
    const auto events = PositionEvents();
    // One pass is all 10,000 events, here and in the hash map benchmark, so the two times compare
    // directly.
    for (auto _ : state)
        for (const auto& event : events)
            benchmark::DoNotOptimize(manager->DoEvent(event));
    manager->Shutdown();
}

// The least a table of instances must do per event: find and store.
void BM_PositionEventsIntoAHashMap(benchmark::State& state)
{
    std::unordered_map<uint32, cQ3DVector3> positions;
    // Filled beforehand, so that the loop finds entries and does not insert any.
    for (uint32 i = 1; i <= kInstances; ++i)
        positions[i] = {};
    const auto events = PositionEvents();
    for (auto _ : state)
        for (const auto& event : events)
        {
            const cIHBMessage2Standard* data = event->AsMessage2Standard();
            const auto found = positions.find(uint32(data->GetData1()));
            // The cast to int32 brings back the sign: event 5 stores (5, -5, 15).
            if (found != positions.end())
                found->second = {float(int32(data->GetData2())), float(int32(data->GetData3())),
                                 float(int32(data->GetData4()))};
            benchmark::DoNotOptimize(found);
        }
}
} // namespace

QM_BENCHMARK(BM_PositionEventsThroughTheManager);
QM_BENCHMARK(BM_PositionEventsIntoAHashMap);
QM_BENCH_RATIO("BM_PositionEventsThroughTheManager", "BM_PositionEventsIntoAHashMap");
} // namespace bench_gamesounds
