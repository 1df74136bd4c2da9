#pragma once
#include "HBFrame/Persist/cHBPersistResourceKeyFilter.h"

// Accepts the keys of one type within one group.
class cHBPersistResourceKeyFilterByTypeAndGroup : public cHBPersistResourceKeyFilter
{
public:
    cHBPersistResourceKeyFilterByTypeAndGroup(uint32 type, uint32 group) : mType(type), mGroup(group) {}

    bool IsKeyIncluded(const cHBPersistResourceKey& key) override
    {
        return key.type == mType && key.group == mGroup;
    }

private:
    uint32 mType;
    uint32 mGroup;
};
