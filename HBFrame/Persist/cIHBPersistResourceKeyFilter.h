#pragma once
#include "HBFrame/Jaxell/Objects/cIHBUnknown.h"
#include "HBFrame/Persist/cHBPersistResourceKey.h"

// Chooses keys: listings of caches and segments pass through one.
class cIHBPersistResourceKeyFilter : public cIHBUnknown
{
public:
    static constexpr uint32 kIID = 0x8865CD89;

    virtual bool IsKeyIncluded(const cHBPersistResourceKey& key) = 0;
};
