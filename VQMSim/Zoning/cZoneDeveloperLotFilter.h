#pragma once
#include "VQMSim/Lots/cVQMLotConfigurationFilter.h"

// The lot templates a zoning may size its lots by: those of a purpose and
// wealth up to a growth stage.
class cZoneDeveloperLotFilter : public cVQMLotConfigurationFilter
{
public:
    cZoneDeveloperLotFilter(int32 purpose, int32 wealth, uint32 maxGrowthStage);

    bool IsLotConfigurationIncluded(cIVQMLotConfiguration* configuration) override;

private:
    int32 mPurpose;
    int32 mWealth;
    uint32 mMaxGrowthStage;
};
