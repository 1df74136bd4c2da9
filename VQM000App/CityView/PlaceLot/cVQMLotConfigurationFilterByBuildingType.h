/*
 * Declares a filter that pairs one building type with the manager able to look it up, for passing
 * to a lot configuration query.
 */
#pragma once
#include "HBFrame/Jaxell/Objects/cJXAutoRefCount.h"
#include "VQMSim/Lots/cVQMLotConfigurationFilter.h"

class cIVQMLotConfigurationManager;

// Lot templates that hold a given building type.
class cVQMLotConfigurationFilterByBuildingType : public cVQMLotConfigurationFilter
{
public:
    cVQMLotConfigurationFilterByBuildingType(uint32 buildingType,
                                             cIVQMLotConfigurationManager* configurations);
    ~cVQMLotConfigurationFilterByBuildingType() override;

    bool IsLotConfigurationIncluded(cIVQMLotConfiguration* configuration) override;

private:
    uint32 mBuildingType;
    // Counted, so the manager stays alive as long as the filter.
    cJXAutoRefCount<cIVQMLotConfigurationManager> mpConfigurations;
};
