/*
 * Selects keys by comparing their type alone with the one given at construction; group and
 * instance play no part.
 */
#pragma once
#include "HBFrame/Persist/cHBPersistResourceKeyFilter.h"

// Accepts the keys of one type.
class cHBPersistResourceKeyFilterByType : public cHBPersistResourceKeyFilter
{
public:
    explicit cHBPersistResourceKeyFilterByType(uint32 type) : mType(type) {}

    bool IsKeyIncluded(const cHBPersistResourceKey& key) override { return key.type == mType; }

private:
    uint32 mType;
};
