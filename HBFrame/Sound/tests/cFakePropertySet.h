#pragma once
#include "HBFrame/Persist/cHBPersistResource.h"
#include "HBFrame/Sound/cHBPropertySetT.h"

// A property-set resource over the music engine's own set, counted as a
// resource.
class cFakePropertySet : public cHBPersistResource, public cHBPropertySetT
{
public:
    bool QueryInterface(uint32 iid, void** out) override
    {
        if (iid != cIHBPropertySetT::kIID)
            return cHBPersistResource::QueryInterface(iid, out);
        *out = static_cast<cIHBPropertySetT*>(this);
        AddRef();
        return true;
    }
    uint32 AddRef() override { return cHBPersistResource::AddRef(); }
    uint32 Release() override { return cHBPersistResource::Release(); }
};
