/*
 * Gives tests a resource manager fed from records held in memory. The constructor registers both
 * factories and the segment before it publishes the manager through WL::spRM, so code that looks
 * there finds it ready to load. A test calls Put with a record's bytes and then Load, which goes
 * through the factory bound to the key's type.
 */
#pragma once
#include "HBFrame/Persist/cHBPersistResourceManager.h"
#include "HBFrame/Persist/tests/MemorySegment.h"
#include "VQMLib/Windows/WLAccessors.h"
#include "VQMRes/Exemplars/cKZResExemplarCohortFactory.h"
#include "VQMRes/Exemplars/cKZResExemplarFactory.h"

#include <string>

constexpr uint32 kExemplarFactoryClass = 0x7E570E01;
constexpr uint32 kCohortFactoryClass = 0x7E570E02;

// A resource manager over one segment of records in memory, with both
// factories bound, installed as the game's resource manager.
class cRecordForms
{
public:
    cRecordForms()
    {
        mManager->RegisterObjectFactory(kExemplarFactoryClass, cIKZResExemplar::kType, mExemplars);
        mManager->RegisterObjectFactory(kCohortFactoryClass, cIKZResExemplarCohort::kType, mCohorts);
        mManager->RegisterDBSegment(*mSegment);
        WL::spRM = mManager;
    }
    ~cRecordForms()
    {
        // Cleared before Shutdown, so nothing can reach the manager through the global while it is
        // being taken down.
        WL::spRM = nullptr;
        mManager->Shutdown();
    }
    cRecordForms(const cRecordForms&) = delete;
    cRecordForms& operator=(const cRecordForms&) = delete;

    void Put(const cHBPersistResourceKey& key, const std::string& bytes)
    {
        mSegment->Put(key, std::vector<uint8>(bytes.begin(), bytes.end()));
    }

    // A new private copy of the record's resource, or null.
    template <class T> cJXAutoRefCount<T> Load(const cHBPersistResourceKey& key)
    {
        cJXAutoRefCount<T> loaded;
        // Asks for a private copy, so a test that Puts new bytes under the same key reads those.
        // The result is dropped: callers judge success by whether the pointer is set.
        mManager->GetPrivateResource(key, T::kIID, loaded.AsPPVoidParam(), 0, nullptr);
        return loaded;
    }

    cJXAutoRefCount<cHBPersistResourceManager> mManager{new cHBPersistResourceManager};
    cJXAutoRefCount<cMemorySegment> mSegment{new cMemorySegment};
    cJXAutoRefCount<cKZResExemplarFactory> mExemplars{new cKZResExemplarFactory};
    cJXAutoRefCount<cKZResExemplarCohortFactory> mCohorts{new cKZResExemplarCohortFactory};
};
