/*
 * Accepts a lot configuration only if it fits the stored purpose and wealth and its growth stage
 * is at most the stored maximum.
 */
#include "VQMSim/Zoning/cZoneDeveloperLotFilter.h"

#include "VQMSim/Lots/cIVQMLotConfiguration.h"

cZoneDeveloperLotFilter::cZoneDeveloperLotFilter(int32 purpose, int32 wealth, uint32 maxGrowthStage)
    : mPurpose(purpose), mWealth(wealth), mMaxGrowthStage(maxGrowthStage)
{
}

bool cZoneDeveloperLotFilter::IsLotConfigurationIncluded(cIVQMLotConfiguration* configuration)
{
    // Null is tested first, so a missing configuration is simply excluded.
    return configuration && configuration->IsCompatibleWithPurposeType(mPurpose) &&
           configuration->IsCompatibleWithWealthType(mWealth) &&
           configuration->GetGrowthStage() <= mMaxGrowthStage;
}
