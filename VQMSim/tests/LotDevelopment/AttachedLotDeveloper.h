#pragma once
#include "VQM000App/City/cIVQMCity.h"
#include "VQM000App/City/cIVQMDemolition.h"
#include "VQM000App/Occupants/cIVQMOccupantManager.h"
#include "VQM000App/Terrain/cITRNTerrain.h"
#include "VQMSim/Growth/cIVQMBuildingDevelopmentSimulator.h"
#include "VQMSim/LotDevelopment/cVQMBlockingLotOccupantFilter.h"
#include "VQMSim/LotDevelopment/cVQMLotDeveloper.h"
#include "VQMSim/tests/LotDevelopment/LotCornerPosition.h"

// The lot developer handed the parts it builds with and asks about the
// ground, without a city to start in. The work of the lot developer's other
// parts answers that nothing was done; buildings stand at the lot's origin
// corner.
class cAttachedLotDeveloper : public cVQMLotDeveloper
{
public:
    struct Parts
    {
        cIVQMCity* city = nullptr;
        cITRNTerrain* terrain = nullptr;
        cIVQMOccupantManager* occupants = nullptr;
        cIVQMBuildingDevelopmentSimulator* buildings = nullptr;
        cIVQMDemolition* demolition = nullptr;
    };

    void Attach(const Parts& parts)
    {
        mpCity = parts.city;
        mpTerrain = parts.terrain;
        mpOccupantManager = parts.occupants;
        mpBuildingDevelopmentSimulator = parts.buildings;
        mpDemolition = parts.demolition;
        mpBlockingLotFilter = new cVQMBlockingLotOccupantFilter;
        TakeCitySize();
    }
    bool GetPositionForBuilding(cIVQMLot* lot, float* position, int& orientation) override
    {
        PlaceAtLotCorner(lot, position, orientation);
        return true;
    }
};
