#pragma once
#include "HBFrame/Jaxell/Objects/cJXCountedObject.h"
#include "VQMSim/Lots/cIVQMLotConfigurationFilter.h"

// Lot configurations of one purpose and one wealth. Owned by the tract
// developer, so its references never delete it.
class cVQMLotSizesFilter
    : public cJXCountedObject<cVQMLotSizesFilter, eJXLastRelease::kOwnerDeletes, cIVQMLotConfigurationFilter>
{
public:
    cVQMLotSizesFilter(int32 wealth, int32 purpose) : mWealth(wealth), mPurpose(purpose) {}

    bool IsLotConfigurationIncluded(cIVQMLotConfiguration* configuration) override;

private:
    int32 mWealth;
    int32 mPurpose;
};
