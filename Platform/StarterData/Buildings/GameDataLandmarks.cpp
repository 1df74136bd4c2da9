/*
 * Describes a clock tower as constant data and hands it, with a callback, to WritePlacedBuilding,
 * which writes its exemplar, lot and box model. The callback adds what is the tower's own, the
 * landmark effect and the upkeep item, after the common properties and before the menu's.
 */
#include "Platform/StarterData/Buildings/GameDataLandmarks.h"

#include "Platform/StarterData/Buildings/GameDataPlacedBuilding.h"
#include "VQMLib/Properties/cKZPropertyHelp.h"
#include "VQMRes/Exemplars/cKZResExemplar.h"
#include "VQMSim/Aura/cVQMAuraSimulator.h"
#include "VQMSim/Civic/cVQMCivicBuildingSimulator.h"

#include <vector>

namespace GameDataFolder
{
namespace
{
using cCivic = cVQMCivicBuildingSimulator;

// Object instances are unique within the game data.
constexpr uint32 kClockTowerLotObjects = 0x0D47BA40;

// Filled by position, so the values must follow the field order of sPlacedBuilding. The 2 × 2 lot
// takes five object instances, 0x0D47BA40 to 0x0D47BA44: the building and four tiles.
constexpr sPlacedBuilding kClockTower{kLandmarkExemplarGroup,
                                      kClockTowerBuildingType,
                                      "Generated clock tower",
                                      "Clock tower",
                                      kClockTowerCost,
                                      {kLandmarkModelGroup, kClockTowerModelInstance, kClockTowerTexture,
                                       kClockTowerBGRA, kClockTowerSide, kClockTowerHeight},
                                      kClockTowerLotID,
                                      kClockTowerLotSide,
                                      kClockTowerLotSide,
                                      kClockTowerLotObjects};

constexpr sBudgetItem kClockTowerUpkeepItem{cCivic::kDepartmentID, cCivic::kLandmarkPurpose, 0,
                                            kClockTowerUpkeep};

void FillClockTower(cKZResExemplar& record)
{
    cIKZPropertyHolder* holder = record.AsIKZPropertyHolder();
    cKZPropertyHelp::SetPropertyValue(holder, cVQMAuraSimulator::kPropLandmarkEffect,
                                      EffectPair(kClockTowerEffectStrength, kClockTowerEffectRadius));
    // The span covers one item, so each budget list gets a single entry.
    AddBudgetItems(holder, {&kClockTowerUpkeepItem, 1});
}
} // namespace

bool WriteLandmarks(cPackageWriter& package, std::string& error)
{
    // The comma expression sets the reason and yields false; after a successful write it is not
    // evaluated and error keeps its old text.
    return WritePlacedBuilding(package, kClockTower, FillClockTower) ||
           (error = "cannot write the clock tower, its lot or its model", false);
}
} // namespace GameDataFolder
