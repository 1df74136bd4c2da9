/*
 * Holds a port's lot and location, looking the lot up on demand for ports built from coordinates.
 */
#include "VQMSim/Ports/cPortLot.h"

#include "VQMSim/Lots/cIVQMLotManager.h"

cPortLot::cPortLot(const cPortTypeConfig& type, uint32 stage, int16 x, int16 z)
    : mStage(stage), mpType(&type), mbLookupPending(true), mX(x), mZ(z)
{
}

cPortLot::cPortLot(const cPortTypeConfig& type, cIVQMLot* lot) : mpType(&type), mpLot(lot)
{
    int x = 0, z = 0;
    lot->GetLocation(x, z);
    mX = int16(x);
    mZ = int16(z);
}

cIVQMLot* cPortLot::GetLot(cIVQMLotManager* lotManager)
{
    if (mbLookupPending && lotManager)
    {
        // Cleared before the lookup, so a location without a lot is not asked for again.
        mbLookupPending = false;
        mpLot = lotManager->GetLot(mX, mZ, true);
    }
    return mpLot;
}
