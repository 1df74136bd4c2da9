/*
 * Decides whether a lot may be offered by following its primary building to the building types it
 * stands for, then each type to its exemplar and the monopoly property there. Lookups that fail
 * count as no monopoly, so a lot is dropped only on positive evidence.
 */
#include "VQM000App/CityView/PlaceLot/cVQMLotConfigurationFilterMonopoly.h"

#include "HBFrame/Persist/cHBPersistResourceKey.h"
#include "HBFrame/Persist/cIHBPersistResourceManager.h"
#include "VQM000App/Occupants/cIVQMLotConfigurationManager.h"
#include "VQMLib/Properties/VQMLoadExemplar.h"
#include "VQMLib/Properties/cKZPropertyHelp.h"
#include "VQMRes/Exemplars/cIKZResExemplar.h"
#include "VQMSim/Growth/cIVQMBuildingDevelopmentSimulator.h"
#include "VQMSim/Lots/cIVQMLotConfiguration.h"

#include <vector>

cVQMLotConfigurationFilterMonopoly::cVQMLotConfigurationFilterMonopoly(
    bool includeMonopolyLots, cIVQMLotConfigurationManager* configurations,
    cIHBPersistResourceManager* resources, cIVQMBuildingDevelopmentSimulator* buildings)
    : mbIncludeMonopolyLots(includeMonopolyLots), mpConfigurations(configurations), mpResources(resources),
      mpBuildings(buildings)
{
}

cVQMLotConfigurationFilterMonopoly::~cVQMLotConfigurationFilterMonopoly() = default;

bool cVQMLotConfigurationFilterMonopoly::IsLotConfigurationIncluded(cIVQMLotConfiguration* configuration)
{
    // With monopoly lots included the answer is true at once, even for a null configuration;
    // otherwise null is refused.
    if (mbIncludeMonopolyLots || !configuration)
        return mbIncludeMonopolyLots;
    cVQMLotConfigurationObject* building = configuration->GetPrimaryBuildingConfigurationObject();
    if (!building || !mpConfigurations)
        return true;
    std::vector<uint32> types;
    mpConfigurations->GetObjectIDArray(*building, types);
    // One building object can stand for several types, and a single monopoly piece among them
    // rules out the lot.
    for (uint32 type : types)
        if (IsMonopolyBuilding(type))
            return false;
    return true;
}

bool cVQMLotConfigurationFilterMonopoly::IsMonopolyBuilding(uint32 buildingType)
{
    cHBPersistResourceKey key;
    if (!mpBuildings || !mpResources || !mpBuildings->GetBuildingKeyFromType(buildingType, key))
        return false;
    const cJXAutoRefCount<cIKZResExemplar> exemplar = VQMLoadExemplar(mpResources, key);
    if (!exemplar)
        return false;
    bool monopoly = false;
    // The property must be both present and true; an exemplar without it is an ordinary building.
    return cKZPropertyHelp::GetPropertyValue(exemplar->AsIKZPropertyHolder(), kPropMonopolyPiece, monopoly) &&
           monopoly;
}
