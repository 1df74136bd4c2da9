#pragma once
#include "VQMDisasters/cVQMDisasterManager.h"

// A manager of one disaster type that starts nothing itself and counts its
// phases, for the layer and the base it stands in for.
class cTestDisasterManager : public cVQMDisasterManager
{
public:
    explicit cTestDisasterManager(uint32 type = 0x621CDA33) : mType(type) {}

    bool Init() override
    {
        ++mInits;
        return cVQMDisasterManager::Init();
    }
    uint32 GetID() override { return mType; }
    bool AttemptDisasterStart() override { return false; }
    bool AttemptDisasterStart(int32, int32) override { return false; }

    uint32 mType;
    int mInits = 0;

protected:
    bool OnStandardMessage(cIHBMessage2Standard*) override { return true; }
};
