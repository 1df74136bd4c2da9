#pragma once
#include "HBFrame/Jaxell/Objects/cJXAutoRefCount.h"
#include "HBFrame/Jaxell/Objects/cJXCountedObject.h"
#include "HBFrame/Sound/cIHBSndDataSource.h"
#include "HBFrame/Sound/cIHBSndDataSourceCreator.h"

#include <vector>

// Hands out its one data source for every ID, or for none, and notes the
// IDs it is asked for.
class cFakeSndDataSourceCreator
    : public cJXCountedObject<cFakeSndDataSourceCreator, eJXLastRelease::kDelete, cIHBSndDataSourceCreator>
{
public:
    // Without a source it refuses every ID.
    explicit cFakeSndDataSourceCreator(cIHBSndDataSource* source) : mSource(source) {}

    bool CreateSndDataSource(uint32 id, uint32, cIHBVariant*, uint32 iid, void** out) override
    {
        mAsked.push_back(id);
        return mSource && mSource->QueryInterface(iid, out);
    }
    bool AddSndDataSourceDef(uint32, cIHBString&) override { return true; }
    void RemoveSndDataSourceDef(uint32) override {}

    cJXAutoRefCount<cIHBSndDataSource> mSource;
    std::vector<uint32> mAsked;
};
