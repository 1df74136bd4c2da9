/*
 * Selects keys by comparing their group alone with the one given at construction; type and
 * instance play no part.
 */
#pragma once
#include "HBFrame/Persist/cHBPersistResourceKeyFilter.h"

// Accepts the keys of one group.
class cHBPersistResourceKeyFilterByGroup : public cHBPersistResourceKeyFilter
{
public:
    explicit cHBPersistResourceKeyFilterByGroup(uint32 group) : mGroup(group) {}

    bool IsKeyIncluded(const cHBPersistResourceKey& key) override { return key.group == mGroup; }

private:
    uint32 mGroup;
};
