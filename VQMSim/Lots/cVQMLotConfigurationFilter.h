#pragma once
#include "VQMSim/Lots/cIVQMLotConfigurationFilter.h"
#include "VQMSim/Simulator/cVQMCountedObject.h"

// The filter that includes every lot template; developers and tools derive
// their filters from it. Its count starts at 0.
class cVQMLotConfigurationFilter
    : public cVQMCountedObject<cVQMLotConfigurationFilter, eVQMLastRelease::kDelete,
                               cIVQMLotConfigurationFilter>
{
public:
    bool IsLotConfigurationIncluded(cIVQMLotConfiguration* configuration) override;

private:
};
