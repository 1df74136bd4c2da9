#pragma once
#include "VQMSim/Lots/cIVQMLotConfigurationFilter.h"
#include "VQMSim/Simulator/cVQMCountedObject.h"

// Lot configurations of one purpose and one wealth. Owned by the tract
// developer, so its references never delete it.
class cVQMLotSizesFilter : public cVQMCountedObject<cVQMLotSizesFilter, eVQMLastRelease::kOwnerDeletes,
                                                    cIVQMLotConfigurationFilter>
{
public:
    cVQMLotSizesFilter(int32 wealth, int32 purpose) : mWealth(wealth), mPurpose(purpose) {}

    bool IsLotConfigurationIncluded(cIVQMLotConfiguration* configuration) override;

private:
    int32 mWealth;
    int32 mPurpose;
};
