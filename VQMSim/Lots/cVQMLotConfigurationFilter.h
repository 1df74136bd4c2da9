#pragma once
#include "VQMSim/Lots/cIVQMLotConfigurationFilter.h"

// The filter that includes every lot template; developers and tools derive
// their filters from it. Its count starts at 0.
class cVQMLotConfigurationFilter : public cIVQMLotConfigurationFilter
{
public:
    bool QueryInterface(uint32 iid, void** out) override;
    uint32 AddRef() override;
    uint32 Release() override;
    bool IsLotConfigurationIncluded(cIVQMLotConfiguration* configuration) override;

private:
    uint32 mRefCount = 0;
};
