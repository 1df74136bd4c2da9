/*
 * Answers yes-or-no questions about one city cell from the game's global services. The tests about
 * buildings, wealth, condition and growth go through the lot: LotAt fetches it, and the test reads
 * one property of it. Water and networks are asked of the zone developer, zoning of the zone
 * manager, crime and land value of a simulator's grid through GridValueIn. Nothing is kept between
 * calls, so the tests can run in any order, but coordinates are passed on without a range check
 * and must lie inside the city.
 */
#include "VQMAudio/Ambience/VQMAmbienceCellTests.h"

#include "HBFrame/Jaxell/Objects/cJXAutoRefCount.h"
#include "VQM000App/City/cIVQMSimGrid.h"
#include "VQM000App/City/cIVQMZoneManager.h"
#include "VQM000App/Occupants/cIVQMBuildingOccupant.h"
#include "VQM000App/Occupants/cIVQMOccupantManager.h"
#include "VQMLib/Occupants/cIVQMOccupant.h"
#include "VQMLib/Windows/WLAccessors.h"
#include "VQMSim/Crime/cIVQMCrimeSimulator.h"
#include "VQMSim/Growth/cIVQMBuildingDevelopmentSimulator.h"
#include "VQMSim/LandValue/cIVQMLandValueSimulator.h"
#include "VQMSim/Lots/cIVQMLot.h"
#include "VQMSim/Lots/cIVQMLotConfiguration.h"
#include "VQMSim/Lots/cIVQMLotManager.h"
#include "VQMSim/Zoning/cIVQMZoneDeveloper.h"

#include <algorithm>

namespace nVQMAmbienceCell
{
namespace
{
constexpr int32 kPurposeAgriculture = 5;
constexpr uint32 kZooGroup = 0x1702;
constexpr uint32 kOccupantTypeAny = 0;

bool IsOneOf(int32 value, std::initializer_list<int32> values)
{
    return std::find(values.begin(), values.end(), value) != values.end();
}

// A range test, so it relies on the industrial zone types being consecutive values with
// kResourceIndustrial lowest and kHeavyIndustrial highest.
bool IsIndustrialZone(int32 zoneType)
{
    return zoneType >= cIVQMZoneManager::kResourceIndustrial &&
           zoneType <= cIVQMZoneManager::kHeavyIndustrial;
}

cIVQMLot* LotAt(int x, int z)
{
    return WL::spLotManager ? WL::spLotManager->GetLot(x, z, false) : nullptr;
}

bool GridValueIn(const cIVQMSimGrid<uint8>* grid, int x, int z, uint32 low, uint32 high)
{
    if (!grid)
        return false;
    // Widened from uint8 so that the comparison with the uint32 bounds is unsigned. With bounds
    // 120 and 199, a cell at 199 passes and one at 200 does not.
    const uint32 value = grid->GetCellValue(x, z);
    return value >= low && value <= high;
}

// The growth stage of the lot's configuration and whether the lot is
// industrial; false without a lot or a configuration.
bool LotGrowth(int x, int z, uint32& stage, bool& industrial)
{
    // The outputs are written only on success. The growth tests preset them and check the result
    // first, so they never judge a stage that was not read.
    const cIVQMLot* lot = LotAt(x, z);
    const cIVQMLotConfiguration* configuration = lot ? lot->GetLotConfiguration() : nullptr;
    if (!configuration)
        return false;
    stage = configuration->GetGrowthStage();
    industrial = IsIndustrialZone(lot->GetZoneType());
    return true;
}
} // namespace

bool IsEmpty(int x, int z)
{
    if (!WL::spOccupantManager)
        return false;
    cIVQMOccupant* first = nullptr;
    const bool found =
        WL::spOccupantManager->GetFirstOccupantByStandardCityCell(first, x, z, kOccupantTypeAny);
    // The lookup may hand out a reference, which is dropped here; only the call's result decides
    // the answer.
    if (first)
        first->Release();
    return !found;
}

bool IsWater(int x, int z)
{
    return WL::spZoneDeveloper && WL::spZoneDeveloper->IsCellWater(x, z);
}

bool IsUnderConstruction(int x, int z)
{
    const cIVQMLot* lot = LotAt(x, z);
    return lot && lot->GetState() == cIVQMLot::kConstructing;
}

bool HasBuilding(int x, int z)
{
    const cIVQMLot* lot = LotAt(x, z);
    return lot && lot->GetBuilding();
}

bool IsAgriculture(int x, int z)
{
    const cIVQMLot* lot = LotAt(x, z);
    if (!lot || !WL::spBuildingDevelopmentSim)
        return false;
    // Finds the profile through the lot's building type and not through GetBuilding, so unlike
    // HasBuildingPurpose this test does not itself ask for a building occupant.
    const cIVQMBuildingOccupant::BuildingProfile* profile =
        WL::spBuildingDevelopmentSim->GetBuildingProfilePtr(lot->GetBuildingType(true));
    return profile && profile->mPurpose == kPurposeAgriculture;
}

bool IsZoo(int x, int z)
{
    const cIVQMLot* lot = LotAt(x, z);
    cIVQMBuildingOccupant* building = lot ? lot->GetBuilding() : nullptr;
    cIVQMOccupant* occupant = building ? building->AsOccupant() : nullptr;
    return occupant && occupant->IsOccupantGroup(kZooGroup);
}

bool HasNetwork(int x, int z, uint32 mask)
{
    return WL::spZoneDeveloper && WL::spZoneDeveloper->ExistsNetworkOfType(x, z, mask);
}

bool HasZoneType(int x, int z, int32 low, int32 high)
{
    // Without the manager even the range 0 to 0 fails, so a missing service is not taken for an
    // unzoned cell.
    if (!WL::spZoneManager)
        return false;
    const int32 zoneType = WL::spZoneManager->GetZoneType(x, z);
    return zoneType >= low && zoneType <= high;
}

bool HasLotCondition(int x, int z, std::initializer_list<int32> conditions)
{
    const cIVQMLot* lot = LotAt(x, z);
    return lot && IsOneOf(lot->GetCondition(), conditions);
}

bool HasLotWealth(int x, int z, int32 wealth)
{
    const cIVQMLot* lot = LotAt(x, z);
    return lot && lot->GetOccupantWealth() == wealth;
}

bool HasBuildingPurpose(int x, int z, std::initializer_list<int32> purposes)
{
    const cIVQMLot* lot = LotAt(x, z);
    const cIVQMBuildingOccupant* building = lot ? lot->GetBuilding() : nullptr;
    return building && IsOneOf(building->GetBuildingProfile().mPurpose, purposes);
}

bool IsLowGrowthStage(int x, int z)
{
    uint32 stage = 0;
    bool industrial = false;
    // Industrial lots are not excluded here: one at stage 1 is both low and medium, one at stage 2
    // both low and high.
    return LotGrowth(x, z, stage, industrial) && stage <= 2;
}

bool IsMediumGrowthStage(int x, int z)
{
    uint32 stage = 0;
    bool industrial = false;
    // Stage 4 passes for any lot, stage 1 only for an industrial one. Industrial stage 2 fails
    // here and passes as high, while industrial stage 5 passes as both.
    return LotGrowth(x, z, stage, industrial) && ((stage >= 3 && stage <= 6) || (industrial && stage == 1));
}

bool IsHighGrowthStage(int x, int z)
{
    uint32 stage = 0;
    bool industrial = false;
    return LotGrowth(x, z, stage, industrial) && (stage >= 7 || (industrial && stage >= 2));
}

bool HasCrime(int x, int z, uint32 low, uint32 high)
{
    return WL::spCrimeSim && GridValueIn(WL::spCrimeSim->GetCrimeGrid(), x, z, low, high);
}

bool HasLandValue(int x, int z, uint32 low, uint32 high)
{
    // The simulator is checked before its grid is fetched; a null grid is then caught inside
    // GridValueIn.
    return WL::spLandValueSim && GridValueIn(WL::spLandValueSim->GetTotalLandValueMap(), x, z, low, high);
}
} // namespace nVQMAmbienceCell
