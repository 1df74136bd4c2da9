#pragma once
#include "VQMLib/tests/Utility/LotTestConfiguration.h"
#include "VQMSim/Lots/cVQMLotConfigurationObject.h"

// A lot template whose water and slope limits a test sets; its primary
// building object names the IDs given.
class cGroundConfiguration : public cLotTestConfiguration
{
public:
    cGroundConfiguration() : cLotTestConfiguration(0x7E0C0C01) {}

    float GetMaximumSlopeBeforeFoundation() const override { return mMaxSlopeBeforeFoundation; }
    bool IsCompatibleWithWater() const override { return mbWater; }
    cVQMLotConfigurationObject* GetPrimaryBuildingConfigurationObject() override
    {
        return mbHasPrimary ? &mPrimary : nullptr;
    }

    float mMaxSlopeBeforeFoundation = 10.0f;
    bool mbWater = false;
    bool mbHasPrimary = true;
    cVQMLotConfigurationObject mPrimary;
};
