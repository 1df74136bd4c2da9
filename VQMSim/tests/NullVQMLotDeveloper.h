/*
 * Answers lot queries with zero, false or null and keeps no state, so code that asks about slopes,
 * foundations or base textures runs without a real lot developer.
 */
#pragma once
#include "VQMSim/cIVQMLotDeveloper.h"

// A lot developer that levels nothing and places nothing.
class cNullVQMLotDeveloper : public cIVQMLotDeveloper
{
public:
    bool Init() override { return true; }
    bool Shutdown() override { return true; }
    float GetLotSlope(cIVQMLot*, bool) override { return 0.0f; }
    bool GetPositionForLotConfigurationObject(cIVQMLot*, cIVQMLotConfiguration*, cVQMLotConfigurationObject*,
                                              float*, int&) override
    {
        return false;
    }
    bool GetLotBaseTextureOccupant(cIVQMLot*, cIVQMLotBaseTextureOccupant*& occupant, bool) override
    {
        // The output pointer is cleared as well, so a caller finds null there rather than an
        // earlier value.
        occupant = nullptr;
        return false;
    }
    cIVQMFoundationOccupant* GetLotFoundation(cIVQMLot*) override { return nullptr; }
    bool GetForceEmptyLotBaseTextures() override { return false; }
};
