// The lot developer puts a building on a lot: it prepares the lot, shapes
// the ground (levelling or a foundation), clears the plants in the way,
// places the building and, when asked, a construction site.
#include "HBFrame/Halberd/cIHBCOM.h"
#include "HBFrame/Halberd/cZADIDDirector.h"
#include "VQM000App/City/cIVQMDemolition.h"
#include "VQM000App/Occupants/cIVQMOccupantManager.h"
#include "VQMLib/Occupants/cIVQMConstructionOccupant.h"
#include "VQMLib/Occupants/cIVQMOccupant.h"
#include "VQMLib/Occupants/cVQMConstructionOccupant.h"
#include "VQMSim/Growth/cIVQMBuildingDevelopmentSimulator.h"
#include "VQMSim/LotDevelopment/cVQMLotDeveloper.h"
#include "VQMSim/Lots/cIVQMLotConfiguration.h"
#include "VQMSim/Lots/cVQMLotConfigurationObject.h"
#include "VQMSim/Simulator/VQMSimNumbers.h"

#include <set>

namespace
{
constexpr int32 kAgriculturePurpose = 5;
// Construction starts afresh: the lot foundation bits and the bit after them
// go.
constexpr int kConstructionClearedFlags = 7;
// Set while the lot stands on a lot foundation.
constexpr int kLotFoundationFlags = 3;
// A lot under construction no longer warns of missing road access.
constexpr uint32 kNoRoadAccessZot = 6;
// Plants are searched this far above the lot's highest ground, and this far
// inside its edges so that the neighbours' plants stay.
constexpr float kBlockingHeadroom = 32.0f;
constexpr float kBlockingEdgeInset = 0.5f;
constexpr float kBlockingCellSize = 16.0f;
constexpr uint32 kDemolishBlockingFlags = 1;
constexpr uint32 kEveryBlockingOccupant = 0xFFFFFFFF;

// The game data may register its own site class; otherwise the built-in one.
cJXAutoRefCount<cIVQMConstructionOccupant> CreateConstructionOccupant()
{
    cJXAutoRefCount<cIVQMConstructionOccupant> site;
    if (cIHBCOM* registry = ZADID())
        registry->GetClassObject(cIVQMConstructionOccupant::kClassID, cIVQMConstructionOccupant::kIID,
                                 site.AsPPVoidParam());
    if (!site)
        site = new cVQMConstructionOccupant;
    return site;
}

bool IsWaterConfiguration(const cIVQMLotConfiguration* configuration)
{
    return configuration && configuration->IsCompatibleWithWater();
}
} // namespace

bool cVQMLotDeveloper::StartConstruction(cIVQMLot* lot, cIVQMLotConfiguration* configuration,
                                         uint32 buildingType, bool showConstruction)
{
    if (!lot)
        return false;
    const cJXAutoRefCount<cIVQMLot> held(lot);
    PrepareLotForConstruction(lot, configuration, buildingType);
    bool built = true;
    if (buildingType != 0)
    {
        const bool water = IsWaterConfiguration(configuration);
        const bool foundation = PrepareLotGround(lot, configuration, buildingType, water);
        ClearLotBlockingObjects(lot, configuration, 0, foundation);
        cIVQMBuildingOccupant* building = PlaceBuilding(lot, buildingType);
        built = building != nullptr;
        if (building && !foundation)
            SettleBuildingOnSlope(building, configuration, lot, water);
        if (building && showConstruction)
            ShowConstructionSite(lot);
    }
    // Without a site nothing will finish the construction later.
    if (!showConstruction)
        lot->SetState(cIVQMLot::kOccupied, 0, cIVQMLot::kUnknownCause);
    return built;
}

void cVQMLotDeveloper::PrepareLotForConstruction(cIVQMLot* lot, cIVQMLotConfiguration* configuration,
                                                 uint32 buildingType)
{
    lot->SetLotConfiguration(configuration);
    lot->SetBuildingType(buildingType);
    lot->SetState(cIVQMLot::kConstructing, 0, cIVQMLot::kUnknownCause);
    lot->SetCondition(cIVQMLot::kUnpowered);
    PickUnitToJoin(lot);
    lot->SetFlags(lot->GetFlags() & ~kConstructionClearedFlags);
    lot->SetVerticesAreLocked(true);
    RemoveBuildingZotProp(lot, kNoRoadAccessZot);
}

// True when the lot got a lot foundation.
bool cVQMLotDeveloper::PrepareLotGround(cIVQMLot* lot, cIVQMLotConfiguration* configuration,
                                        uint32 buildingType, bool water)
{
    if (!configuration)
        return false;
    // A water lot that tolerates no slope at all always stands on its own
    // foundation, whatever the ground.
    if (water && configuration->GetMaximumSlopeBeforeFoundation() == 0.0f &&
        AddLotFoundation(lot, configuration, false, true, true))
        return true;
    const bool agriculture =
        mpBuildingDevelopmentSimulator &&
        mpBuildingDevelopmentSimulator->GetBuildingProfile(buildingType).mPurpose == kAgriculturePurpose;
    VQMRect<int> cells;
    lot->GetBoundingRect(cells);
    // Only a lot of 3 by 3 cells or more has an interior worth cutting.
    if (!agriculture && mbCutInterior && cells.x2 - cells.x1 >= 2 && cells.z2 - cells.z1 >= 2)
        LevelAreaInternalVertices(cells, -1.0f, water, false, lot);
    return LevelSteepLot(lot, configuration, agriculture, water);
}

// A lot steeper than both the tuning and its configuration allow is
// levelled when it may be, and gets a lot foundation when it stays steep.
bool cVQMLotDeveloper::LevelSteepLot(cIVQMLot* lot, cIVQMLotConfiguration* configuration, bool agriculture,
                                     bool water)
{
    const float maxSlope = configuration->GetMaximumSlopeBeforeFoundation();
    float slope = GetLotSlope(lot, water);
    if (!(slope > mFoundationSlope && slope > maxSlope))
        return false;
    VQMRect<int> cells;
    lot->GetBoundingRect(cells);
    if (!agriculture && mbLevelBeforeFoundation &&
        AttemptAreaLevelling(cells, maxSlope, true, water, mLevellingSlopeLimit, lot))
        slope = GetLotSlope(lot, water);
    return slope > maxSlope && AddLotFoundation(lot, configuration, false, true, true);
}

cIVQMBuildingOccupant* cVQMLotDeveloper::PlaceBuilding(cIVQMLot* lot, uint32 buildingType)
{
    float position[3] = {0.0f, 0.0f, 0.0f};
    int orientation = 0;
    GetPositionForBuilding(lot, position, orientation);
    if (!mpBuildingDevelopmentSimulator)
        return nullptr;
    return mpBuildingDevelopmentSimulator->AddNewBuildingOccupant(buildingType, position, orientation);
}

// A building on steep ground of its own levels its cells when it may, and
// stands on a building foundation when they stay steep.
void cVQMLotDeveloper::SettleBuildingOnSlope(cIVQMBuildingOccupant* building,
                                             cIVQMLotConfiguration* configuration, cIVQMLot* lot, bool water)
{
    cIVQMOccupant* occupant = building->AsOccupant();
    if (!occupant)
        return;
    float slope = GetOccupantSlope(occupant, water);
    if (!(slope > mFoundationSlope))
        return;
    VQMRect<int> cells;
    GetOccupantCellCoverage(occupant, cells);
    if (AttemptAreaLevelling(cells, mFoundationSlope, true, water, mLevellingSlopeLimit, lot))
        slope = GetOccupantSlope(occupant, water);
    if (slope > mFoundationSlope)
        AddBuildingFoundation(building, configuration);
}

void cVQMLotDeveloper::ShowConstructionSite(cIVQMLot* lot)
{
    const cJXAutoRefCount<cIVQMConstructionOccupant> site = CreateConstructionOccupant();
    site->SetLot(lot);
    if (mpOccupantManager)
        mpOccupantManager->InsertOccupant(site->AsOccupant(), 0);
}

bool cVQMLotDeveloper::ConstructDefaultLot(cIVQMLot* lot, cIVQMLotConfiguration* configuration,
                                           uint32 buildingType, bool showConstruction)
{
    if (configuration && buildingType == 0)
        buildingType = PickDefaultBuildingType(configuration);
    return StartConstruction(lot, configuration, buildingType, showConstruction);
}

// The lowest of the building types that the primary building object names
// directly or through their families; 0 when there is none.
uint32 cVQMLotDeveloper::PickDefaultBuildingType(cIVQMLotConfiguration* configuration)
{
    const cVQMLotConfigurationObject* primary = configuration->GetPrimaryBuildingConfigurationObject();
    if (!primary || !mpBuildingDevelopmentSimulator)
        return 0;
    std::set<uint32> candidates;
    for (uint32 id : primary->mIDs)
    {
        if (mpBuildingDevelopmentSimulator->IsBuildingTypeValid(id))
            candidates.insert(id);
        else
            mpBuildingDevelopmentSimulator->GetBuildingTypesByFamily(candidates, id);
    }
    return candidates.empty() ? 0 : *candidates.begin();
}

void cVQMLotDeveloper::ChangeBuilding(cIVQMLot* lot, uint32 buildingType)
{
    cIVQMLotConfiguration* configuration = lot ? lot->GetLotConfiguration() : nullptr;
    if (!configuration)
        return;
    ClearLotBuildings(lot, cIVQMLot::kEmpty, true, 0);
    cIVQMBuildingOccupant* building = PlaceBuilding(lot, buildingType);
    if (building && !(lot->GetFlags() & kLotFoundationFlags))
        SettleBuildingOnSlope(building, configuration, lot, configuration->IsCompatibleWithWater());
    lot->SetState(cIVQMLot::kOccupied, 0, cIVQMLot::kUnknownCause);
}

cIVQMBuildingOccupant* cVQMLotDeveloper::GetFirstBuilding(cIVQMLot* lot)
{
    if (!lot || !mpOccupantManager)
        return nullptr;
    VQMRect<int> cells;
    lot->GetBoundingRect(cells);
    const int min[2] = {cells.x1, cells.z1};
    const int max[2] = {cells.x2, cells.z2};
    ilist<cIVQMOccupant*> buildings;
    cIVQMBuildingOccupant* first = nullptr;
    // The occupant manager keeps the building alive after the list's
    // reference goes.
    if (mpOccupantManager->GetOccupantsByStandardCityCells(buildings, min, max, kOccupantTypeBuilding, 1) &&
        !buildings.empty())
        first = VQMSimNumbers::Face<cIVQMBuildingOccupant>(buildings.front());
    mpOccupantManager->ReleaseOccupantList(buildings);
    return first;
}

void cVQMLotDeveloper::ClearLotBlockingObjects(cIVQMLot* lot, cIVQMLotConfiguration*, uint32, bool)
{
    if (!mpOccupantManager || !mpDemolition || !mpBlockingLotFilter)
        return;
    VQMRect<int> cells;
    lot->GetBoundingRect(cells);
    const float top = GetLowestOrHighestAreaAltitude(cells, false, true);
    const float min[3] = {float(cells.x1) * kBlockingCellSize + kBlockingEdgeInset, 0.0f,
                          float(cells.z1) * kBlockingCellSize + kBlockingEdgeInset};
    const float max[3] = {float(cells.x2 + 1) * kBlockingCellSize - kBlockingEdgeInset,
                          top + kBlockingHeadroom,
                          float(cells.z2 + 1) * kBlockingCellSize - kBlockingEdgeInset};
    ilist<cIVQMOccupant*> blocking;
    mpOccupantManager->GetOccupantsByBBox(blocking, min, max, mpBlockingLotFilter, kEveryBlockingOccupant);
    for (cIVQMOccupant* occupant : blocking)
        mpDemolition->DemolishOccupant(true, occupant, cIVQMDemolition::kPrivilegeSystem,
                                       kDemolishBlockingFlags, nullptr, false, nullptr);
    mpOccupantManager->ReleaseOccupantList(blocking);
}
