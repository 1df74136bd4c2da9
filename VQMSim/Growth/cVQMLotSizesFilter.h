#pragma once
#include "VQMSim/Lots/cIVQMLotConfigurationFilter.h"

// Lot configurations of one purpose and one wealth. Owned by the tract
// developer, so it counts no references.
class cVQMLotSizesFilter : public cIVQMLotConfigurationFilter
{
public:
    cVQMLotSizesFilter(int32 wealth, int32 purpose) : mWealth(wealth), mPurpose(purpose) {}

    bool QueryInterface(uint32, void**) override { return false; }
    uint32 AddRef() override { return 1; }
    uint32 Release() override { return 1; }
    bool IsLotConfigurationIncluded(cIVQMLotConfiguration* configuration) override;

private:
    int32 mWealth;
    int32 mPurpose;
};
