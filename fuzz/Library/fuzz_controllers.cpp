// Arbitrary bytes as the automata controller manager's record through the
// game save stream (see FuzzSavedRecord.h), in a segment that also holds the
// objects of a saved manager (FuzzControllerSave.h): attractor and generator
// records and automata that the fuzzed record may refer to. A record that
// loads is started as the city starts, with scripts that know one attractor
// template, and ticked ten times through the day; it is then saved, loaded
// into a fresh manager and saved again. The two saves hold the same count of
// bytes: entries follow the managers' hash maps, whose order differs between
// two managers.
#include "fuzz/FuzzControllerSave.h"
#include "fuzz/FuzzEntry.h"
#include "fuzz/FuzzRequire.h"

#include <cstdint>

namespace fuzz_controllers
{
using nFuzzControllerSave::cFuzzControllerWorld;

namespace
{
constexpr int kFuzzTicks = 10;
constexpr uint32 kFuzzHoursPerTick = 5;

uint32 ControllerCount(const cVQMAutomataControllerManager& manager)
{
    uint32 count = 0;
    for (const auto& [occupant, controllers] : manager.GetControllers())
        for (cIVQMAutomataController* controller : controllers)
            FuzzRequire(controller != nullptr), ++count;
    return count;
}

// Every queue point keeps an occupant and counts what it read.
void CheckQueuePoints(const cVQMAutomataControllerManager& manager)
{
    for (const auto& [occupant, queuePoint] : manager.GetQueuePoints())
    {
        FuzzRequire(occupant != nullptr);
        FuzzRequire(queuePoint.count == queuePoint.queue.size());
        for (cIVQMAutomaton* automaton : queuePoint.queue)
            FuzzRequire(automaton != nullptr);
    }
}

void StartAndTick(cVQMAutomataControllerManager& manager, cFuzzControllerWorld& world)
{
    manager.Init();
    manager.HandlePostCityInit();
    // Only controllers of the known template are left, each linked to it.
    for (const auto& [occupant, controllers] : manager.GetControllers())
        for (cIVQMAutomataController* controller : controllers)
            FuzzRequire(controller->GetTemplate() == world.mAttractor.get());
    for (int tick = 0; tick < kFuzzTicks; ++tick)
    {
        world.mClock.mHour = (world.mClock.mHour + kFuzzHoursPerTick) % 24;
        manager.DoAnimationTick(uint32(tick), 33.0f);
        tControllerTime now;
        manager.GetControllerTime(now);
        FuzzRequire(now.hour >= 0.0f && now.hour < 24.0f && now.day >= 0 && now.day <= 6);
    }
}

bool PutRecord(cVQMDBSegment& segment, const cHBPersistResourceKey& key, std::string bytes)
{
    return segment.WriteRecord(key, bytes.data(), uint32(bytes.size()));
}

void LoadStartSaveLoad(cVQMDBSegment& segment)
{
    static const nFuzzControllerSave::tSavedControllers saved = nFuzzControllerSave::SaveControllers();
    FuzzRequire(PutRecord(segment, cVQMCOMSerializer::kIndexKey, saved.mIndex));
    for (const auto& [classID, bytes] : saved.mClassRecords)
        FuzzRequire(PutRecord(segment, cVQMCOMSerializer::ClassKey(classID), bytes));
    FuzzRequire(segment.LoadClassObjects(cVQMCOMSerializer::kCurrentSaveVersion));
    cFuzzControllerWorld world;
    cJXAutoRefCount<cVQMAutomataControllerManager> manager(new cVQMAutomataControllerManager);
    if (!nFuzzSavedRecord::ReadFrom(segment, nFuzzSavedRecord::kFuzzedKey, *manager))
        return;
    CheckQueuePoints(*manager);
    StartAndTick(*manager, world);
    nFuzzSavedRecord::WriteTo(segment, nFuzzSavedRecord::kFirstSaveKey, *manager);
    cJXAutoRefCount<cVQMAutomataControllerManager> reloaded(new cVQMAutomataControllerManager);
    FuzzRequire(nFuzzSavedRecord::ReadFrom(segment, nFuzzSavedRecord::kFirstSaveKey, *reloaded));
    CheckQueuePoints(*reloaded);
    reloaded->HandlePostCityInit();
    FuzzRequire(ControllerCount(*reloaded) == ControllerCount(*manager));
    nFuzzSavedRecord::WriteTo(segment, nFuzzSavedRecord::kSecondSaveKey, *reloaded);
    FuzzRequire(nFuzzSavedRecord::RecordBytes(segment, nFuzzSavedRecord::kFirstSaveKey).size() ==
                nFuzzSavedRecord::RecordBytes(segment, nFuzzSavedRecord::kSecondSaveKey).size());
}

const nFuzzSavedRecord::Loader kControllerRecords[] = {
    {"controller manager", &LoadStartSaveLoad},
};
} // namespace

int TestOneInput(const uint8_t* data, size_t size)
{
    nFuzzControllerSave::RegisterClasses();
    nFuzzSavedRecord::WithFuzzedRecord(data, size, kControllerRecords);
    return 0;
}
} // namespace fuzz_controllers

QM_FUZZ_ENTRY(controllers)
