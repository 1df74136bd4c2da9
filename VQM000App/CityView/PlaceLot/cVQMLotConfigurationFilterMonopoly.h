#pragma once
#include "HBFrame/Jaxell/Objects/cJXAutoRefCount.h"
#include "VQMSim/Lots/cVQMLotConfigurationFilter.h"

class cIHBPersistResourceManager;
class cIVQMBuildingDevelopmentSimulator;
class cIVQMLotConfigurationManager;

// Lot templates the catalog offers for placement: with monopoly lots
// included, all of them; otherwise those whose buildings are no monopoly
// pieces.
class cVQMLotConfigurationFilterMonopoly : public cVQMLotConfigurationFilter
{
public:
    static constexpr uint32 kPropMonopolyPiece = 0x2781283F;

    cVQMLotConfigurationFilterMonopoly(bool includeMonopolyLots, cIVQMLotConfigurationManager* configurations,
                                       cIHBPersistResourceManager* resources,
                                       cIVQMBuildingDevelopmentSimulator* buildings);
    ~cVQMLotConfigurationFilterMonopoly() override;

    bool IsLotConfigurationIncluded(cIVQMLotConfiguration* configuration) override;

private:
    bool IsMonopolyBuilding(uint32 buildingType);

    bool mbIncludeMonopolyLots;
    cJXAutoRefCount<cIVQMLotConfigurationManager> mpConfigurations;
    cJXAutoRefCount<cIHBPersistResourceManager> mpResources;
    cJXAutoRefCount<cIVQMBuildingDevelopmentSimulator> mpBuildings;
};
