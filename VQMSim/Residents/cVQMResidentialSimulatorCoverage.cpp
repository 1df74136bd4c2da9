// The school and hospital registry and the coverage maps.
#include "VQM000App/Occupants/cIVQMBuildingOccupant.h"
#include "VQMLib/Occupants/cIVQMOccupant.h"
#include "VQMLib/Properties/cIKZPropertyHolder.h"
#include "VQMLib/Properties/cKZPropertyHelp.h"
#include "VQMLib/Utility/cVQMMapUtilities.h"
#include "VQMLib/Windows/WLAccessors.h"
#include "VQMSim/Budget/cIVQMBudgetSimulator.h"
#include "VQMSim/Budget/cIVQMDepartmentBudget.h"
#include "VQMSim/Budget/cIVQMLineItem.h"
#include "VQMSim/Lots/cIVQMLot.h"
#include "VQMSim/Lots/cIVQMLotManager.h"
#include "VQMSim/Residents/cVQMResidentialSimulator.h"

#include <algorithm>

namespace
{
// Registers buildings as they come and go, and works out which tracts the schools and hospitals
// cover. An insertion or removal first updates the department budgets, then the building lists,
// and marks the cycle dirty where the lists changed. Later, the coverage update clears the map of
// a building type, spreads each listed building's capacity over the tracts in its radius, and adds
// up the population reached. The education flag selects schools or hospitals throughout, and the
// lists hold a reference on their buildings.
constexpr uint32 kNotYetServed = 0xFFFFFFFF;
// Line items made for a building type are shown with the kind's buildings.
constexpr uint32 kBuildingTypeLineDisplayFlag = 2;
constexpr uint32 kPropHealthEffect = 0x6A19F6B5;
constexpr uint32 kPropHealthEffectRadius = 0xAA19F6EA;

// Both properties must be present and above zero, so an effect of 5 with a radius of 0, or a
// negative effect, does not count.
bool IsHealthAffecting(const cIKZPropertyHolder* holder)
{
    float effect = 0.0f, radius = 0.0f;
    return cKZPropertyHelp::GetPropertyValue(holder, kPropHealthEffect, effect) &&
           cKZPropertyHelp::GetPropertyValue(holder, kPropHealthEffectRadius, radius) && effect > 0.0f &&
           radius > 0.0f;
}

void FundLocally(cIVQMDepartmentBudget* department, cIKZPropertyHolder* holder, uint32 purpose, bool inserted)
{
    if (inserted)
        department->AddLocallyFundedObject(holder, purpose);
    else
        department->RemoveLocallyFundedObject(holder, purpose);
}
} // namespace

const tResidentialServiceProperties& cVQMResidentialSimulator::Service(bool education)
{
    return education ? kResidentialSchoolProperties : kResidentialHospitalProperties;
}

// Runs the same steps for insertion and removal, so that whatever was listed or funded on the way
// in is found again on the way out.
void cVQMResidentialSimulator::DoBuildingChanged(cIVQMBuildingOccupant* building, bool inserted)
{
    cIVQMOccupant* occupant = building ? building->AsOccupant() : nullptr;
    cIKZPropertyHolder* holder = occupant ? occupant->AsPropertyHolder() : nullptr;
    if (!holder)
        return;
    // Health first: a building may be a hospital, a school and
    // health-affecting at once.
    for (const bool education : {false, true})
    {
        // Reset for each kind, so that hospital funding does not make the building count as a
        // school.
        bool funded = false;
        if (!RegisterWithDepartments(building, holder, education, inserted, funded))
            return;
        // Either a staff budget item or a matching occupant group is enough to be listed. A funded
        // building in none of the groups stays in the new list only until SortIntoTypeLists drops
        // it.
        if (funded || std::ranges::any_of(Service(education).groups, [occupant](uint32 group)
                                          { return occupant->IsOccupantGroup(group); }))
            ChangeServiceBuilding(occupant, education, inserted);
    }
    if (IsHealthAffecting(holder))
        ChangeHealthAffectingBuilding(occupant, inserted);
    // Homes enter none of these lists, but their coming or going still marks the cycle dirty.
    if (building->GetBuildingProfile().mPurpose == kResidentialPurpose)
        mbCycleDirty = true;
}

// Sets funded as soon as a staff budget item exists, even if there is no vehicle item. Having no
// item is a normal result and returns true; only a missing department returns false, which ends
// DoBuildingChanged.
bool cVQMResidentialSimulator::RegisterWithDepartments(cIVQMBuildingOccupant* building,
                                                       cIKZPropertyHolder* holder, bool education,
                                                       bool inserted, bool& funded)
{
    const tKindProperties& kind = Kind(education);
    cIVQMBudgetSimulator::BudgetItem item;
    funded = mpBudgetSimulator && mpBudgetSimulator->GetBudgetItemForPurpose(holder, kind.staffPurpose, item);
    if (!funded)
        return true;
    // An item without a line gets one named after the building type, so buildings of one type
    // share a line. The ID is written back to the holder, so a later lookup for the same building
    // finds that line.
    if (item.lineItemID == 0)
    {
        item.lineItemID = building->GetBuildingType();
        mpBudgetSimulator->ChangeBudgetItemLine(holder, item.index, item.lineItemID);
    }
    cIVQMDepartmentBudget* department = mpBudgetSimulator->GetDepartmentBudget(item.departmentID);
    if (!department)
        return false;
    CountOnLineItem(department, item.lineItemID, holder, kind.staffPurpose, inserted);
    // Overwrites item with the vehicle entry, which may name another department. The staff work
    // must therefore be finished before this call.
    if (!mpBudgetSimulator->GetBudgetItemForPurpose(holder, kind.vehiclePurpose, item))
        return true;
    department = mpBudgetSimulator->GetDepartmentBudget(item.departmentID);
    if (!department)
        return false;
    FundLocally(department, holder, kind.vehiclePurpose, inserted);
    return true;
}

// Keeps one line per building type for as long as its count is above zero. Removing one of three
// buildings leaves the line at 2; removing the last brings it to 0 and deletes the line.
void cVQMResidentialSimulator::CountOnLineItem(cIVQMDepartmentBudget* department, uint32 lineID,
                                               cIKZPropertyHolder* holder, uint32 purpose, bool inserted)
{
    // The line is made only on insertion; a removal never creates one just to count down.
    if (inserted && !department->GetLineItem(lineID))
        if (cIVQMLineItem* line = department->CreateLineItemForBuildingType(lineID, true))
            line->SetDisplayFlag(kBuildingTypeLineDisplayFlag, true);
    FundLocally(department, holder, purpose, inserted);
    // The line's secondary field counts the buildings of its type.
    cIVQMLineItem* line = department->GetLineItem(lineID);
    // Looked up again after the creation above, and still null if no line could be made or a
    // removal finds none.
    if (!line)
        return;
    const int64 count = line->GetSecondaryInfoField() + (inserted ? 1 : -1);
    line->SetSecondaryInfoField(count);
    if (!inserted && count == 0)
        department->RemoveLineItem(lineID);
}

// On removal, takes the building out of the one list that holds it and releases its reference. On
// insertion, gives it starting property values and puts it in the new list, where it waits for
// SortNewBuildings.
void cVQMResidentialSimulator::ChangeServiceBuilding(cIVQMOccupant* building, bool education, bool inserted)
{
    OccupantList& fresh = education ? mNewSchools : mNewHospitals;
    if (!inserted)
    {
        tOccupantLists& lists = education ? mSchoolLists : mHospitalLists;
        const bool found = std::ranges::any_of(lists, [building](OccupantList& list)
                                               { return TakeOutOfList(list, building); });
        // A building removed before the next sort is still in the new list, so that list is
        // searched when the typed lists have no match. If neither holds it, the cycle is not
        // marked dirty.
        if (found || TakeOutOfList(fresh, building))
            mbCycleDirty = true;
        return;
    }
    const tResidentialServiceProperties& service = Service(education);
    const tKindProperties& kind = Kind(education);
    cIKZPropertyHolder* holder = building->AsPropertyHolder();
    // Stays 0 if the building has no capacity property, and the effective capacity is then written
    // as 0 too.
    uint32 capacity = 0;
    cKZPropertyHelp::GetPropertyValue(holder, service.capacity, capacity);
    // Starting values until the building is first graded: a marker instead of a served count, full
    // ratios of 1.0, and an effective capacity equal to the plain one.
    cKZPropertyHelp::SetPropertyValue(holder, service.served, kNotYetServed);
    cKZPropertyHelp::SetPropertyValue(holder, kind.capacityRatio, 1.0f);
    cKZPropertyHelp::SetPropertyValue(holder, kind.staffingRatio, 1.0f);
    cKZPropertyHelp::SetPropertyValue(holder, service.effectiveCapacity, capacity);
    building->AddRef();
    fresh.push_back(building);
    mbCycleDirty = true;
}

// Removal tries the main list first and the new list second, since the building sits in the new
// list until the next sort.
void cVQMResidentialSimulator::ChangeHealthAffectingBuilding(cIVQMOccupant* building, bool inserted)
{
    if (inserted)
    {
        building->AddRef();
        mNewHealthAffectingBuildings.push_back(building);
    }
    else if (!TakeOutOfList(mHealthAffectingBuildings, building))
        TakeOutOfList(mNewHealthAffectingBuildings, building);
    mbCycleDirty = true;
}

// Removes only the first match, so one call gives back exactly one reference. The result tells
// callers whether to go on searching.
bool cVQMResidentialSimulator::TakeOutOfList(OccupantList& list, cIVQMOccupant* building)
{
    const auto found = std::ranges::find(list, building);
    if (found == list.end())
        return false;
    list.erase(found);
    // Released after the erase, so the list never holds a pointer whose last reference may be
    // gone.
    building->Release();
    return true;
}

// Goes through the types in rising order, which the counting in MarkBuildingCoverage depends on.
// The total is zeroed once here, because all types add to it.
void cVQMResidentialSimulator::UpdateCoverageMaps(bool education)
{
    (education ? mnSchoolCoveredPopulation : mnHospitalCoveredPopulation) = 0;
    std::vector<tGrid<uint8>>& maps = education ? mSchoolCoverageMaps : mHospitalCoverageMaps;
    const tOccupantLists& lists = education ? mSchoolLists : mHospitalLists;
    // A map without a matching list gets an empty one, so its old coverage is still cleared.
    for (size_t type = 0; type < maps.size(); ++type)
        UpdateCoverageMap(maps, type, type < lists.size() ? lists[type] : OccupantList(), education);
}

void cVQMResidentialSimulator::UpdateCoverageMap(std::vector<tGrid<uint8>>& maps, size_t type,
                                                 const OccupantList& buildings, bool education)
{
    if (!maps[type])
        return;
    // Capacity is added up tract by tract below, so values from the last update must go first.
    maps[type]->SetTractValues(0);
    const tResidentialServiceProperties& service = Service(education);
    const uint32 divisor = CapacityDivisor(education, type);
    int32& covered = education ? mnSchoolCoveredPopulation : mnHospitalCoveredPopulation;
    tOrdinanceEffectList applying;
    for (cIVQMOccupant* building : buildings)
    {
        float staff = 1.0f, vehicle = 1.0f;
        GetOccupantEfficiencyRatings(building, staff, vehicle, education, false);
        GetApplyingEffects(building, education, applying);
        // Ordinances and the vehicle rating scale the radius together: a multiplier of 1.2 and a
        // vehicle rating of 0.5 give 0.6, so a radius of 100 becomes 60.
        const float radiusFactor =
            ProductOfEffects(applying, &tOrdinanceEffects::mfRadiusMultiplier) * vehicle;
        MarkBuildingCoverage(maps, type, building, service.radius, radiusFactor, service.capacity, divisor,
                             covered);
    }
}

// Adds the building's share of capacity to each tract in reach, and the tract's people to covered
// if nothing has reached them yet. A building lacking the radius or capacity property marks
// nothing.
void cVQMResidentialSimulator::MarkBuildingCoverage(std::vector<tGrid<uint8>>& maps, size_t type,
                                                    cIVQMOccupant* building, uint32 radiusProperty,
                                                    float radiusFactor, uint32 capacityProperty,
                                                    uint32 divisor, int32& covered)
{
    const cIKZPropertyHolder* holder = building ? building->AsPropertyHolder() : nullptr;
    float radius = 0.0f;
    uint32 capacity = 0;
    if (!holder || !cKZPropertyHelp::GetPropertyValue(holder, radiusProperty, radius) ||
        !cKZPropertyHelp::GetPropertyValue(holder, capacityProperty, capacity))
        return;
    radius *= radiusFactor;
    // Written as a negated comparison so that a NaN radius is turned away along with zero and
    // negative ones.
    if (!(radius > 0.0f))
        return;
    cIVQMSimGrid<uint8>* map = maps[type];
    std::vector<VQMPoint<uint32>> tracts;
    GetCoveredTractList(building, radius, map->GetTractWidthX(), map->GetTractCountX(), map->GetTractCountZ(),
                        tracts);
    // The divisor is raised to at least 1 to avoid dividing by zero. A capacity of 500 with a
    // divisor of 4 adds 125 to each tract.
    const uint32 share = capacity / std::max<uint32>(divisor, 1);
    for (const VQMPoint<uint32>& tract : tracts)
    {
        const int x = int(tract.x), z = int(tract.z);
        const uint8 before = map->GetTractValue(x, z);
        // The share is capped before the addition and the sum after it, so the byte stops at 255
        // instead of wrapping: 200 plus 125 is stored as 255.
        map->SetTractValue(x, z, uint8(std::min<uint32>(255, before + std::min<uint32>(share, 255))));
        // Each covered tract is counted once, by the lowest type reaching it.
        const bool lowerTypeCovers = std::any_of(maps.begin(), maps.begin() + std::ptrdiff_t(type),
                                                 [x, z](const tGrid<uint8>& lower)
                                                 { return lower && lower->GetTractValue(x, z) != 0; });
        // The lower maps were already rebuilt in this update, so they can be relied on here. A
        // tract of 200 people reached by types 0 and 1 adds 200 for type 0 and nothing for type 1.
        if (before == 0 && !lowerTypeCovers)
            covered += TractPopulation(x, z);
    }
}

// Adds up the tract over all population grids, skipping those not set.
int32 cVQMResidentialSimulator::TractPopulation(int32 x, int32 z) const
{
    int32 population = 0;
    for (const tGrid<uint16>& grid : mpPopulationGrids)
        if (grid)
            population += int32(grid->GetTractValue(x, z));
    return population;
}

// Prefers the centre of the building's lot and falls back to its own position if there is no lot
// manager or lot. Element 1 of the position is ignored, as coverage is measured on the x-z plane.
void cVQMResidentialSimulator::GetBuildingCentre(cIVQMOccupant* building, float& x, float& z)
{
    float centre[3] = {};
    cIVQMLotManager* lots = WL::spLotManager;
    if (cIVQMLot* lot = lots ? lots->GetOccupantLot(building) : nullptr)
        lot->GetCenter(centre);
    else
        building->GetPosition(centre);
    x = centre[0];
    z = centre[2];
}

void cVQMResidentialSimulator::GetCoveredTractList(cIVQMOccupant* building, float radius, float tractWidth,
                                                   int32 countX, int32 countZ,
                                                   std::vector<VQMPoint<uint32>>& tracts)
{
    float x = 0.0f, z = 0.0f;
    GetBuildingCentre(building, x, z);
    // The simulator-wide factor is applied on top of the building's own scaling.
    cVQMMapUtilities::GetTractsInRadius(x, z, radius * mfRadiusFactor, tractWidth, countX, countZ, tracts);
}
