#pragma once
#include "HBFrame/Jaxell/Objects/cJXCountedObject.h"
#include "VQMSim/Lots/cIVQMLotConfigurationFilter.h"

// The filter that includes every lot template; developers and tools derive
// their filters from it. Its count starts at 0.
class cVQMLotConfigurationFilter
    : public cJXCountedObject<cVQMLotConfigurationFilter, eJXLastRelease::kDelete,
                              cIVQMLotConfigurationFilter>
{
public:
    bool IsLotConfigurationIncluded(cIVQMLotConfiguration* configuration) override;

private:
};
