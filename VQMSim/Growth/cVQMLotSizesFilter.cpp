/*
 * Accepts a lot configuration only if it suits both the stored purpose and the stored wealth.
 */
#include "VQMSim/Growth/cVQMLotSizesFilter.h"

#include "VQMSim/Lots/cIVQMLotConfiguration.h"

bool cVQMLotSizesFilter::IsLotConfigurationIncluded(cIVQMLotConfiguration* configuration)
{
    return configuration->IsCompatibleWithPurposeType(mPurpose) &&
           configuration->IsCompatibleWithWealthType(mWealth);
}
