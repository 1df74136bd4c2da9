#pragma once
#include "HBFrame/Jaxell/Objects/cJXAutoRefCount.h"
#include "VQMSim/Lots/cIVQMLot.h"

class cIVQMLotManager;
class cPortTypeConfig;

// One port of the city: its lot, its type and stage, and what the last
// month made of it.
class cPortLot
{
public:
    cPortLot(const cPortTypeConfig& type, uint32 stage, int16 x, int16 z);
    // A port of a lot in the city, at its first stage.
    cPortLot(const cPortTypeConfig& type, cIVQMLot* lot);

    // The port's lot; a port read from a save finds it again by its location
    // the first time.
    cIVQMLot* GetLot(cIVQMLotManager* lotManager);
    // The lot as held, without looking it up.
    cIVQMLot* GetHeldLot() const { return mpLot; }
    void SetLot(cIVQMLot* lot) { mpLot = lot; }

    const cPortTypeConfig& GetType() const { return *mpType; }
    uint32 GetStage() const { return mStage; }
    void SetStage(uint32 stage) { mStage = stage; }
    int16 GetX() const { return mX; }
    int16 GetZ() const { return mZ; }

    float mEfficiency = 1.0f;
    float mUsage = 0.0f;
    bool mbSwapping = false;
    uint32 mTrips = 0;

private:
    uint32 mStage = 0;
    const cPortTypeConfig* mpType = nullptr;
    bool mbLookupPending = false;
    int16 mX = 0;
    int16 mZ = 0;
    cJXAutoRefCount<cIVQMLot> mpLot;
};
