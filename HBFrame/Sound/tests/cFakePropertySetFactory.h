/*
 * Answers a request for the sound property cache's set type with a new cFakePropertySet, and
 * refuses other types and both serial operations.
 */
#pragma once
#include "HBFrame/Persist/cHBPersistResourceFactory.h"
#include "HBFrame/Sound/cHBSndPropertyCache.h"
#include "HBFrame/Sound/tests/cFakePropertySet.h"

// Makes the empty property sets of the sound property cache's type.
class cFakePropertySetFactory : public cHBPersistResourceFactory
{
public:
    static constexpr uint32 kCLSID = 0x7E57C0DE;

    using cHBPersistResourceFactory::CreateInstance;

    bool CreateInstance(uint32 type, uint32 iid, void** out) override
    {
        if (type != cHBSndPropertyCache::kSetType)
            return false;
        // The local holder lets go on return, so the caller's set lives on through the reference
        // QueryInterface adds.
        cJXAutoRefCount<cIHBPersistResource> set(new cFakePropertySet);
        return set->QueryInterface(iid, out);
    }
    bool SerialRead(cIHBPersistResource&, cIHBPersistDBSerialRecord&) override { return false; }
    bool SerialWrite(cIHBPersistResource&, cIHBPersistDBSerialRecord&) override { return false; }
};
