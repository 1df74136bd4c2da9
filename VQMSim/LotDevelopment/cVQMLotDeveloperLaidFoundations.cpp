// Laying a foundation under a lot on steep or wet ground, or under one
// building, of the type its configuration, its building or the tuning names.
#include "VQM000App/City/cIVQMCity.h"
#include "VQM000App/Terrain/cITRNTerrain.h"
#include "VQMLib/Occupants/cIVQMOccupant.h"
#include "VQMLib/Occupants/cVQMLotRetainingWallOccupant.h"
#include "VQMLib/Properties/cKZPropertyHelp.h"
#include "VQMSim/Growth/cIVQMBuildingDevelopmentSimulator.h"
#include "VQMSim/LotDevelopment/VQMLotDeveloperRandom.h"
#include "VQMSim/LotDevelopment/cVQMLotDeveloper.h"
#include "VQMSim/Lots/cIVQMLot.h"
#include "VQMSim/Lots/cIVQMLotConfiguration.h"
#include "VQMSim/Lots/cIVQMLotManager.h"
#include "VQMSim/Lots/cVQMLotConfiguration.h"
#include "VQMSim/Lots/cVQMLotConfigurationObject.h"

#include <algorithm>
#include <cmath>

namespace
{
constexpr float kLaidCellMetres = 16.0f;
constexpr int kLotUsage = 2;
constexpr int kBuildingUsage = 1;
// A lot foundation sets both flag bits and clears the walls' bit.
constexpr int kLotFoundationSetFlags = 0x3;
constexpr int kLotFoundationClearedFlags = 0x7;
constexpr int kLaidFoundationSides = 15;
// Levelling the inside of a lot of at least this many cells each way keeps
// its ground just under the foundation's top.
constexpr int kInteriorLevellingCells = 3;
constexpr float kInteriorBelowTop = 0.5f;
// A wet lot's foundation stands this far above the water.
constexpr float kAboveWater = 0.5f;
// A negative bottom lets the simulator reach down to the lowest ground.
constexpr float kBottomFromGround = -1.0f;
} // namespace

uint32 cVQMLotDeveloper::PickLotFoundationType(cIVQMLotConfiguration* configuration) const
{
    const cVQMLotConfigurationObject* object = configuration->GetPrimaryFoundationConfigurationObject();
    if (!object)
        return mLotFoundationType;
    if (object->mIDs.empty())
        return object->mFirstValue;
    return object->mIDs[LotDeveloperRandom().RandomUint32Uniform(uint32(object->mIDs.size()))];
}

bool cVQMLotDeveloper::AddLotFoundation(cIVQMLot* lot, cIVQMLotConfiguration* configuration,
                                        bool useLotAltitude, bool level, bool walls)
{
    if (!lot || !configuration)
        return false;
    const uint32 foundationType = PickLotFoundationType(configuration);
    return foundationType != 0 && AddLotFoundation(lot, foundationType, useLotAltitude, level, walls);
}

// The lot and its ground take the foundation's altitude whether or not the
// simulator made the foundation.
bool cVQMLotDeveloper::AddLotFoundation(cIVQMLot* lot, uint32 foundationType, bool useLotAltitude, bool level,
                                        bool walls)
{
    if (!lot || !mpBuildingDevelopmentSimulator)
        return false;
    float centre[3] = {};
    lot->GetCenter(centre);
    VQMRect<int> cells;
    lot->GetBoundingRect(cells);
    const int widthCells = cells.x2 - cells.x1 + 1;
    const int depthCells = cells.z2 - cells.z1 + 1;
    const float bottom = GetLotFoundationBottomAltitude(lot);
    const float highest = GetLowestOrHighestAreaAltitude(cells, false, true);
    float top = lot->GetAltitude();
    if (!useLotAltitude)
    {
        float corners[4] = {};
        GetCornerAltitudes(cells, corners, true);
        top = PickLotFoundationAltitude(lot, 0.0f, 0.0f, corners);
    }
    centre[1] = top;
    if (level)
    {
        if (widthCells >= kInteriorLevellingCells && depthCells >= kInteriorLevellingCells)
            LevelAreaInternalVertices(cells, top - kInteriorBelowTop, true, true, lot);
        LevelBorderingVertices(cells, top, true, lot);
    }
    const bool made = mpBuildingDevelopmentSimulator->AddNewFoundationOccupant(
        foundationType, kLotUsage, centre, float(widthCells) * kLaidCellMetres,
        float(depthCells) * kLaidCellMetres, lot->GetFacing(), bottom);
    lot->SetAltitude(centre[1]);
    lot->SetFlags((lot->GetFlags() & ~kLotFoundationClearedFlags) | kLotFoundationSetFlags);
    if (walls && highest > lot->GetAltitude())
    {
        cVQMLotRetainingWallOccupant::AddRetainingWallOccupant(lot, true);
        UpdateSurroundingLotFoundations(lot);
        cVQMLotRetainingWallOccupant::UpdateSurroundingRetainingWalls(lot);
    }
    return made;
}

// A foundation reaches down to the lowest ground of the lot, and to the top
// of any neighbour's lot foundation below that.
float cVQMLotDeveloper::GetLotFoundationBottomAltitude(cIVQMLot* lot)
{
    VQMRect<int> cells;
    lot->GetBoundingRect(cells);
    float bottom = GetLowestOrHighestAreaAltitude(cells, true, true);
    if (!mpLotManager)
        return bottom;
    cIVQMLotManager::LotList neighbours;
    mpLotManager->GetLotsSurroundingLot(lot, neighbours, kLaidFoundationSides);
    for (const cJXAutoRefCount<cIVQMLot>& neighbour : neighbours)
        if (GetLotFoundation(neighbour))
            bottom = std::min(bottom, neighbour->GetAltitude());
    return bottom;
}

// A wet lot floats its foundation over the first water found on it; a dry
// one sets it halfway up its front side.
float cVQMLotDeveloper::PickLotFoundationAltitude(cIVQMLot* lot, float, float, const float corners[4])
{
    cIVQMLotConfiguration* configuration = lot->GetLotConfiguration();
    float waterLevel = 0.0f;
    if (configuration && configuration->IsCompatibleWithWater() && FindWaterLevelOnLot(lot, waterLevel))
        return waterLevel + kAboveWater;
    const int facing = (lot->GetFacing() % 4 + 4) % 4;
    const float a = corners[facing];
    const float b = corners[(facing + 1) % 4];
    return std::min(a, b) + std::fabs(a - b) * 0.5f;
}

bool cVQMLotDeveloper::FindWaterLevelOnLot(cIVQMLot* lot, float& level) const
{
    if (!mpTerrain || !mpCity)
        return false;
    VQMRect<int> cells;
    lot->GetBoundingRect(cells);
    for (int x = cells.x1; x <= cells.x2; ++x)
        for (int z = cells.z1; z <= cells.z2; ++z)
        {
            if (x < 0 || z < 0 || !mpTerrain->CellHasWater(uint32(x), uint32(z)))
                continue;
            float px = 0.0f;
            float pz = 0.0f;
            mpCity->CellCenterToPosition(x, z, px, pz);
            level = mpTerrain->GetWaterLevel(px, pz);
            return true;
        }
    return false;
}

bool cVQMLotDeveloper::GetBuildingOwnFoundationType(cIVQMBuildingOccupant* building,
                                                    uint32& foundationType) const
{
    const cIKZPropertyHolder* properties = building->AsOccupant()->AsPropertyHolder();
    return properties && cKZPropertyHelp::GetPropertyValue(
                             properties, cVQMLotConfiguration::kPropertyFoundation, foundationType);
}

bool cVQMLotDeveloper::AddBuildingFoundation(cIVQMBuildingOccupant* building, uint32 foundationType)
{
    if (!building || !mpBuildingDevelopmentSimulator)
        return false;
    if (foundationType == 0)
        GetBuildingOwnFoundationType(building, foundationType);
    if (foundationType == 0)
        foundationType = mBuildingFoundationType;
    cIVQMOccupant* occupant = building->AsOccupant();
    float position[3] = {};
    float min[3] = {};
    float max[3] = {};
    occupant->GetPosition(position);
    occupant->GetBoundingBox(min, max);
    return mpBuildingDevelopmentSimulator->AddNewFoundationOccupant(
        foundationType, kBuildingUsage, position, max[0] - min[0], max[2] - min[2],
        building->GetOrientation(), kBottomFromGround);
}

// The configuration's own type comes first, then the building's, then the
// tuning's; a building that names type 0 gets none.
bool cVQMLotDeveloper::AddBuildingFoundation(cIVQMBuildingOccupant* building,
                                             cIVQMLotConfiguration* configuration)
{
    if (!building)
        return false;
    const cVQMLotConfigurationObject* object =
        configuration ? configuration->GetPrimaryBuildingConfigurationObject() : nullptr;
    uint32 foundationType = object ? object->mFirstValue : 0;
    if (foundationType == 0 && !GetBuildingOwnFoundationType(building, foundationType))
        foundationType = mBuildingFoundationType;
    return foundationType != 0 && AddBuildingFoundation(building, foundationType);
}
