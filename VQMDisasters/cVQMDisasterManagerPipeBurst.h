#pragma once
#include "HBFrame/Jaxell/Objects/cJXAutoRefCount.h"
#include "HBFrame/Jaxell/Types/cJXRandom.h"
#include "VQMDisasters/cVQMDisasterManager.h"
#include "VQMDisasters/cVQMWateredPipeFilter.h"

class cIVQMOccupant;

// The pipe bursts' manager: a burst starts as a leak at a watered pipe,
// where the plumbing simulator asks or at a pipe of its own choosing.
class cVQMDisasterManagerPipeBurst : public cVQMDisasterManager
{
public:
    static constexpr uint32 kClassID = 0x4A132FDF;
    static constexpr uint32 kDisasterID = 0x4A1332E8;

    bool Init() override;
    bool Shutdown() override;
    uint32 GetID() override { return kDisasterID; }
    // A leak at the watered pipe nearest a random cell.
    bool AttemptDisasterStart() override;
    // A leak at the watered pipe of the cell; false when there is none.
    bool AttemptDisasterStart(int32 x, int32 z) override;
    uint32 GetHBCLSID() const { return kClassID; }
    cIVQMDisasterManager* AsIVQMDisasterManager() { return this; }

protected:
    ~cVQMDisasterManagerPipeBurst() override;
    bool OnStandardMessage(cIHBMessage2Standard*) override { return true; }

private:
    // The first watered pipe of the cell, with a reference.
    cJXAutoRefCount<cIVQMOccupant> WateredPipeAt(int32 x, int32 z);
    bool CreateDisasterInstance(cIVQMOccupant* occupant);

    cJXAutoRefCount<cVQMWateredPipeFilter> mpFilter;
    cJXRandom mRandom;
};
