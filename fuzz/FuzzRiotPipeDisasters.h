#pragma once
// Arbitrary bytes as a riot's saved record, through the game save stream,
// then saved and loaded again (see FuzzSavedRecord.h); its leaders' objects
// find no saved objects here. The same bytes then tune a riot, whose leader
// climbs and recruits on a street while the police strength changes, and a
// pipe burst spreading through a block of watered pipes under ticks of any
// length and view levels of any number. Whatever the tuning, a riot keeps
// within its leader limit and a burst within its pipes, one leak a cell.
#include "HBFrame/Jaxell/JaxellUnix/cJXTimer.h"
#include "VQMDisasters/tests/PipeBurstDisasterWorld.h"
#include "VQMDisasters/tests/RiotDisasterWorld.h"
#include "fuzz/FuzzRequire.h"
#include "fuzz/FuzzSavedRecord.h"
#include "fuzz/cFuzzByteReader.h"

#include <cstddef>
#include <cstdint>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace nFuzzRiotPipe
{
constexpr uint32 kRiotSeconds = 200;
constexpr uint32 kBurstTicks = 60;
// Leader limits up to this many, a list up to this many entries.
constexpr uint8 kMostLeaders = 12;
constexpr uint8 kLongestList = 12;

// A loaded riot waits for its Init.
inline void CheckRiot(const cVQMDisasterInstanceRiot& loaded)
{
    auto& riot = const_cast<cVQMDisasterInstanceRiot&>(loaded);
    FuzzRequire(riot.GetPhase() <= cIVQMDisasterInstance::kPhaseEnded);
    for (const auto& leader : riot.GetLeaders())
        FuzzRequire(!leader.automaton && !leader.roadPiece);
}

inline const nFuzzSavedRecord::Loader kRiotRecords[] = {
    {"riot", &nFuzzSavedRecord::LoadSaveLoad<cVQMDisasterInstanceRiot, &CheckRiot>},
};

// A stopwatch read back runs on from what it read: the clock stands still
// while a record is saved twice, so that both saves agree.
inline void LoadRiotRecord(const uint8_t* data, size_t size)
{
    cJXTimer::SetTickSource([] { return uint64(1000); });
    nFuzzSavedRecord::WithFuzzedRecord(data, size, kRiotRecords);
    cJXTimer::SetTickSource(nullptr);
}

template <class T> std::vector<T> ListOf(cFuzzByteReader& bytes)
{
    std::vector<T> values(bytes.Next<uint8>() % (kLongestList + 1));
    for (T& value : values)
        value = bytes.Next<T>();
    return values;
}

inline void ReadRiotTuning(cFuzzByteReader& bytes, cKZPropertyHolder& tuning)
{
    cKZPropertyHelp::SetPropertyValue(&tuning, cVQMRiotTuning::kPropLevelCount, bytes.Next<uint32>());
    cKZPropertyHelp::SetPropertyValue(&tuning, cVQMRiotTuning::kPropScorePerLevel, bytes.Next<uint32>());
    cKZPropertyHelp::SetPropertyValue(&tuning, cVQMRiotTuning::kPropRecruitsPerLevel, ListOf<uint32>(bytes));
    cKZPropertyHelp::SetPropertyValue(&tuning, cVQMRiotTuning::kPropPoliceCurve, ListOf<float>(bytes));
    cKZPropertyHelp::SetPropertyValue(&tuning, cVQMRiotTuning::kPropZoom, bytes.Next<uint8>());
}

inline void RunRiot(cFuzzByteReader& bytes)
{
    cKZPropertyHolder tuning;
    tuning.AddRef();
    ReadRiotTuning(bytes, tuning);
    cRiotDisasterWorld world;
    cVQMDisasterManagerRiot::snRiotMaxLeaders = bytes.Next<uint8>() % (kMostLeaders + 1);
    for (int x = 2; x < 14; ++x)
        world.Road(x, 8);
    world.mPolice.mGrid.mValue = bytes.Next<uint8>();
    const cJXAutoRefCount<cVQMDisasterInstanceRiot> riot(new cVQMDisasterInstanceRiot(world.mManager));
    riot->Init();
    riot->Tuning().Read(&tuning);
    riot->AddRiotLeader(8, 8, false);
    for (uint32 second = 0; second < kRiotSeconds; ++second)
    {
        if (second % 20 == 0)
            world.mPolice.mGrid.mValue = bytes.Next<uint8>();
        world.Second();
        FuzzRequire(riot->GetLeaders().size() <= cVQMDisasterManagerRiot::snRiotMaxLeaders);
        FuzzRequire(riot->GetLeaders().empty() == (riot->GetPhase() != cIVQMDisasterInstance::kPhaseActive));
    }
    riot->Shutdown();
    FuzzRequire(world.mManager->GetRiotNetworkOccupantCount() == 0);
}

inline void RunPipeBurst(cFuzzByteReader& bytes)
{
    cKZPropertyHolder tuning;
    tuning.AddRef();
    cKZPropertyHelp::SetPropertyValue(&tuning, cVQMPipeBurstTuning::kPropMinLeakTime, bytes.Next<float>());
    cKZPropertyHelp::SetPropertyValue(&tuning, cVQMPipeBurstTuning::kPropMaxLeakTime, bytes.Next<float>());
    cPipeBurstDisasterWorld world;
    cVQMDisasterInstancePipeBurst::Tuning().Read(&tuning);
    // A block of three by three pipes joined to all their neighbours, at
    // the city's corner.
    for (int z = 0; z < 3; ++z)
        for (int x = 0; x < 3; ++x)
            world.Pipe(x, z, 15);
    if (!world.mManager->AttemptDisasterStart(1, 1))
        return;
    for (uint32 tick = 0; tick < kBurstTicks && world.Burst(); ++tick)
    {
        if (bytes.Next<uint8>() % 8 == 0)
        {
            world.mView.mLevel = bytes.Next<uint8>() % 5;
            world.Send(cVQMDisasterInstancePipeBurst::kMsgViewLevelChanging);
        }
        world.Tick(bytes.Next<uint32>());
        if (!world.Burst())
            break;
        std::set<std::pair<int32, int32>> cells;
        for (const auto& leak : world.Burst()->GetLeaks())
            FuzzRequire(cells.insert({leak.x, leak.z}).second && leak.x >= 0 && leak.x < 3 && leak.z >= 0 &&
                        leak.z < 3);
    }
    FuzzRequire(world.mDemolition.mDemolished.size() <= 9);
}

inline void TuneAndRun(const uint8_t* data, size_t size)
{
    cFuzzByteReader bytes(data, size);
    RunRiot(bytes);
    RunPipeBurst(bytes);
}

// Bytes that this reader takes for a riot of the default tuning under weak
// police, then a burst of the default leak times under one-second ticks.
inline std::string TuningBytes()
{
    std::string bytes;
    const auto put = [&bytes](const auto& value)
    { bytes.append(reinterpret_cast<const char*>(&value), sizeof value); };
    put(uint32(6));
    put(uint32(30));
    put(uint8(6));
    for (const uint32 recruits : {0u, 1u, 0u, 1u, 0u, 0u})
        put(recruits);
    put(uint8(8));
    for (const float value : {0.0f, 0.0f, 64.0f, 0.0f, 65.0f, 1.0f, 255.0f, 3.0f})
        put(value);
    put(uint8(4));
    put(uint8(5));
    for (int change = 0; change < 11; ++change)
        put(uint8(change * 12));
    put(5.0f);
    put(10.0f);
    for (uint32 tick = 0; tick < kBurstTicks; ++tick)
    {
        put(uint8(tick % 9 == 0 ? 0 : 1));
        if (tick % 9 == 0)
            put(uint8(tick % 4));
        put(uint32(1000000));
    }
    return bytes;
}
} // namespace nFuzzRiotPipe
