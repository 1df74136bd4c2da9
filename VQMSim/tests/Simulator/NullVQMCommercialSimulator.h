/*
 * Start and stop succeed, but the proximity map is null whatever its argument, so callers must
 * check it.
 */
#pragma once
#include "VQMSim/Business/cIVQMCommercialSimulator.h"

// No commerce anywhere.
class cNullVQMCommercialSimulator : public cIVQMCommercialSimulator
{
public:
    bool Init() override { return true; }
    bool Shutdown() override { return true; }
    cIVQMSimGrid<uint8>* GetProximityMap(uint32) const override { return nullptr; }
};
