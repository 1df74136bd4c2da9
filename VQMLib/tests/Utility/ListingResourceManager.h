#pragma once
#include "HBFrame/Persist/cHBPersistResourceKeyList.h"
#include "HBFrame/Persist/cIHBPersistResourceKeyFilter.h"
#include "VQMLib/tests/Utility/RecordingResourceManager.h"

// A recording resource manager that also lists the objects it was given, so
// that code enumerating resources by filter finds them.
class cListingResourceManager : public cRecordingResourceManager
{
public:
    uint32 GetAvailableResourceList(cIHBPersistResourceKeyList** out,
                                    cIHBPersistResourceKeyFilter* filter) override
    {
        auto* keys = new cHBPersistResourceKeyList();
        keys->AddRef();
        for (const auto& [key, object] : mObjects)
            if (!filter || filter->IsKeyIncluded(key))
                keys->Insert(key);
        *out = keys;
        return keys->Size();
    }
};
