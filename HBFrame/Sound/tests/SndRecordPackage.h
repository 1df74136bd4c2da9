/*
 * Joins a real resource manager to a memory segment, so that tests can store and drop records by
 * key and let sound sources find them through the manager.
 */
#pragma once
#include "HBFrame/Jaxell/Objects/cJXAutoRefCount.h"
#include "HBFrame/Persist/cHBPersistResourceManager.h"
#include "HBFrame/Persist/tests/MemorySegment.h"

#include <vector>

// A resource manager over one segment of sound records held in memory.
class SndRecordPackage
{
public:
    static constexpr uint32 kSoundType = 0x2026960B;

    SndRecordPackage() { mManager->RegisterDBSegment(*mSegment); }
    // The shutdown runs in the destructor body, while both members still hold their references;
    // the segment is released before the manager because it is declared after it.
    ~SndRecordPackage() { mManager->Shutdown(); }
    SndRecordPackage(const SndRecordPackage&) = delete;
    SndRecordPackage& operator=(const SndRecordPackage&) = delete;

    static cHBPersistResourceKey Key(uint32 instance, uint32 group = 1)
    {
        return cHBPersistResourceKey(kSoundType, group, instance);
    }
    void Put(const cHBPersistResourceKey& key, std::vector<uint8> bytes)
    {
        mSegment->Put(key, std::move(bytes));
    }
    void Remove(const cHBPersistResourceKey& key) { mSegment->mRecords.erase(key); }
    cIHBPersistResourceManager* Manager() { return mManager; }

private:
    cJXAutoRefCount<cHBPersistResourceManager> mManager{new cHBPersistResourceManager};
    cJXAutoRefCount<cMemorySegment> mSegment{new cMemorySegment(1)};
};
