#pragma once
#include "VQMDisasters/cVQMDisasterManager.h"

// The earthquake's manager: one earthquake at a time, started where the
// player or the money cheat says, in metres.
class cVQMDisasterManagerEarthquake : public cVQMDisasterManager
{
public:
    static constexpr uint32 kClassID = 0x0A086BD3;
    static constexpr uint32 kDisasterID = 0x42963812;

    uint32 GetID() override { return kDisasterID; }
    // An earthquake needs a place.
    bool AttemptDisasterStart() override { return false; }
    // False while one is listed, or when the city gives it nowhere to go.
    bool AttemptDisasterStart(int32 x, int32 z) override;
    uint32 GetHBCLSID() const { return kClassID; }

protected:
    bool OnStandardMessage(cIHBMessage2Standard*) override { return true; }
};
