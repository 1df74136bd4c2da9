/*
 * Accepts a lot configuration when the manager finds the filter's building type in it.
 */
#include "VQM000App/CityView/PlaceLot/cVQMLotConfigurationFilterByBuildingType.h"

#include "VQM000App/Occupants/cIVQMLotConfigurationManager.h"

cVQMLotConfigurationFilterByBuildingType::cVQMLotConfigurationFilterByBuildingType(
    uint32 buildingType, cIVQMLotConfigurationManager* configurations)
    : mBuildingType(buildingType), mpConfigurations(configurations)
{
}

cVQMLotConfigurationFilterByBuildingType::~cVQMLotConfigurationFilterByBuildingType() = default;

bool cVQMLotConfigurationFilterByBuildingType::IsLotConfigurationIncluded(
    cIVQMLotConfiguration* configuration)
{
    // A null manager or configuration excludes the lot, so without a manager the filter yields no
    // candidates instead of failing.
    return mpConfigurations && configuration &&
           mpConfigurations->LotConfigurationHasBuildingType(configuration, mBuildingType, nullptr);
}
