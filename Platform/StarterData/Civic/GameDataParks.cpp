/*
 * Writes the rows of kParks in turn through WritePlacedBuilding, which takes the part common to
 * placed buildings and a callback for the rest. The callback, FillPark, adds the park's effect and
 * its upkeep. A further park needs only a row and a lot object range of its own; the loop stays as
 * it is.
 */
#include "Platform/StarterData/Civic/GameDataParks.h"

#include "Platform/StarterData/Buildings/GameDataPlacedBuilding.h"
#include "VQMLib/Properties/cKZPropertyHelp.h"
#include "VQMRes/Exemplars/cKZResExemplar.h"
#include "VQMSim/Aura/cVQMAuraSimulator.h"
#include "VQMSim/Parks/cVQMParkManager.h"

#include <vector>

namespace GameDataFolder
{
namespace
{
// Each lot's first object instance; object instances are unique within the
// game data.
constexpr uint32 kSmallParkLotObjects = 0x0D47B940;
// Starts 0x10 after the small park's, which leaves that lot 16 instances, up to 0x0D47B94F.
constexpr uint32 kPlazaLotObjects = 0x0D47B950;

struct sPark
{
    sPlacedBuilding building;
    // Strength and reach share a type, so a row with the two swapped would still compile.
    int32 effectStrength;
    int32 effectRadius;
    int64 upkeep;
};

constexpr sPark kParks[] = {
    {{kParkExemplarGroup,
      kSmallParkBuildingType,
      "Generated small park",
      "Small park",
      kSmallParkCost,
      {kParkModelGroup, kSmallParkModelInstance, kSmallParkTexture, kSmallParkBGRA, kSmallParkSide,
       kParkHeight},
      kSmallParkLotID,
      kSmallParkLotSide,
      kSmallParkLotSide,
      kSmallParkLotObjects},
     kSmallParkEffectStrength,
     kSmallParkEffectRadius,
     kSmallParkUpkeep},
    {{kParkExemplarGroup,
      kPlazaBuildingType,
      "Generated plaza",
      "Plaza",
      kPlazaCost,
      {kParkModelGroup, kPlazaModelInstance, kPlazaTexture, kPlazaBGRA, kPlazaSide, kParkHeight},
      kPlazaLotID,
      kPlazaLotSide,
      kPlazaLotSide,
      kPlazaLotObjects},
     kPlazaEffectStrength,
     kPlazaEffectRadius,
     kPlazaUpkeep},
};

// The park's effect and its upkeep, which the parks department pays; its
// menu gives it the park group.
void FillPark(cKZResExemplar& record, const sPark& park)
{
    cIKZPropertyHolder* holder = record.AsIKZPropertyHolder();
    // Both numbers go into one property, strength first: 30 and 8 for the small park.
    cKZPropertyHelp::SetPropertyValue(holder, cVQMAuraSimulator::kPropParkEffect,
                                      EffectPair(park.effectStrength, park.effectRadius));
    const sBudgetItem upkeep{cVQMParkManager::kDepartmentID, cVQMParkManager::kParkPurpose, 0, park.upkeep};
    AddBudgetItems(holder, {&upkeep, 1});
}
} // namespace

bool WriteParks(cPackageWriter& package, std::string& error)
{
    // The lambda fits FillPark to a callback that takes the record alone. It holds the row by
    // reference, which stays valid because kParks is static. The first failure ends the loop, and
    // later parks are not tried.
    for (const sPark& park : kParks)
        if (!WritePlacedBuilding(package, park.building,
                                 [&park](cKZResExemplar& record) { FillPark(record, park); }))
            return error = std::string("cannot write the ") + park.building.name + ", its lot or its model",
                   false;
    return true;
}
} // namespace GameDataFolder
