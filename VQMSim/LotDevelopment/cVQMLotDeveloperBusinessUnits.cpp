// Business units: farms and industry without a road of their own join a
// neighbour of their purpose and travel through a member that has one.
#include "VQMLib/Occupants/cIVQMOccupant.h"
#include "VQMSim/BusinessUnit/cIVQMBusinessUnit.h"
#include "VQMSim/BusinessUnit/cVQMBusinessUnit.h"
#include "VQMSim/Growth/cIVQMBuildingDevelopmentSimulator.h"
#include "VQMSim/LotDevelopment/VQMLotDeveloperRandom.h"
#include "VQMSim/LotDevelopment/cVQMLotDeveloper.h"
#include "VQMSim/Lots/cIVQMLot.h"
#include "VQMSim/Lots/cIVQMLotManager.h"

#include <algorithm>
#include <vector>

namespace
{
constexpr int kLotSides[] = {1, 2, 4, 8};
// Buildings of this group anchor their industry.
constexpr uint32 kAnchorBuildingGroup = 0x3000;

bool IsIndustry(cIVQMBuildingOccupant::PurposeType purpose)
{
    return purpose >= cVQMLotDeveloper::kPurposeIndustryFirst &&
           purpose <= cVQMLotDeveloper::kPurposeIndustryLast;
}

bool FormsUnits(cIVQMBuildingOccupant::PurposeType purpose)
{
    return purpose == cVQMLotDeveloper::kPurposeAgriculture || IsIndustry(purpose);
}

// A lot that is built on, or held by a unit, with a building type.
bool IsDevelopedLot(cIVQMLot* lot)
{
    return lot->GetBuildingType(true) != 0 && (lot->GetState() > cIVQMLot::kEmpty || lot->GetUnit());
}

bool StandsOnAnchorBuilding(cIVQMLot* lot)
{
    cIVQMBuildingOccupant* building = lot->GetBuilding();
    return building && building->AsOccupant()->IsOccupantGroup(kAnchorBuildingGroup);
}
} // namespace

bool cVQMLotDeveloper::IsFirstMember(const cIVQMBusinessUnit& unit, const cIVQMLot* lot)
{
    const cIVQMBusinessUnit::Members& members = unit.GetMembers();
    return !members.empty() && members.front() == lot;
}

bool cVQMLotDeveloper::IsMember(const cIVQMBusinessUnit& unit, const cIVQMLot* lot)
{
    const cIVQMBusinessUnit::Members& members = unit.GetMembers();
    return std::any_of(members.begin(), members.end(), [lot](cIVQMLot* member) { return member == lot; });
}

void cVQMLotDeveloper::PickUnitToJoin(cIVQMLot* lot)
{
    if (lot->GetUnit() || lot->GetBuildingType(true) == 0)
        return;
    const PurposeType purpose = GetLotProfile(lot, true).mPurpose;
    if (!FormsUnits(purpose))
        return;
    cIVQMLotManager::LotList neighbours;
    for (int side : kLotSides)
        mpLotManager->GetLotsSurroundingLot(lot, neighbours, side);
    std::vector<cIVQMLot*> candidates;
    for (cIVQMLot* neighbour : neighbours)
        if (CanJoinUnitOf(neighbour, purpose))
            candidates.push_back(neighbour);
    if (candidates.empty())
        return;
    cIVQMLot* pick = candidates[LotDeveloperRandom().RandomUint32Uniform(uint32(candidates.size()))];
    cJXAutoRefCount<cIVQMBusinessUnit> unit = pick->GetUnit();
    if (!unit)
    {
        unit = new cVQMBusinessUnit();
        unit->Add(pick);
    }
    unit->Add(lot);
    // A farm travels through the unit's first member at once; industry
    // waits for the next pass to find its designates.
    if (purpose == kPurposeAgriculture)
        lot->SetTravelDesignate(unit->GetMembers().front());
    else
        mbBusinessUnitsChanged = true;
}

bool cVQMLotDeveloper::CanJoinUnitOf(cIVQMLot* neighbour, PurposeType purpose) const
{
    if (!IsDevelopedLot(neighbour) || GetLotProfile(neighbour, true).mPurpose != purpose)
        return false;
    if (purpose == kPurposeAgriculture)
        return neighbour->GetBuilding() != nullptr;
    if (neighbour->HasRoadAccess())
        return true;
    cIVQMLot* designate = neighbour->GetTravelDesignate();
    return designate && designate->HasRoadAccess();
}

cIVQMLot* cVQMLotDeveloper::FindUnitAnchor(const cIVQMBusinessUnit& unit)
{
    for (cIVQMLot* member : unit.GetMembers())
        if (member->HasRoadAccess() && member->GetBuilding())
            return member;
    return nullptr;
}

void cVQMLotDeveloper::UpdateTravelDesignates(cIVQMBusinessUnit*& unit)
{
    if (!unit)
        return;
    cIVQMLot* anchor = FindUnitAnchor(*unit);
    if (!anchor)
    {
        unit = BreakUpUnit(unit);
        return;
    }
    for (cIVQMLot* member : unit->GetMembers())
    {
        if (cIVQMLot* designate = member->GetTravelDesignate())
        {
            // A member with a road keeps serving.
            if (IsMember(*unit, designate) && designate->HasRoadAccess())
                continue;
            member->SetTravelDesignate(nullptr);
        }
        if (member != anchor)
            member->SetTravelDesignate(anchor);
    }
}

// No member reaches a road: each in turn looks for a unit of its own, and
// the first that finds one takes all the others along. Null when none did.
cIVQMBusinessUnit* cVQMLotDeveloper::BreakUpUnit(cIVQMBusinessUnit* unit)
{
    // The unit and the one found may lose their last member on the way.
    const cJXAutoRefCount<cIVQMBusinessUnit> broken = unit;
    const cIVQMBusinessUnit::Members members = unit->GetMembers();
    cJXAutoRefCount<cIVQMBusinessUnit> joined;
    for (cIVQMLot* member : members)
    {
        unit->Remove(member);
        PickUnitToJoin(member);
        if ((joined = member->GetUnit()))
            break;
    }
    if (!joined)
        return nullptr;
    for (cIVQMLot* member : members)
    {
        if (cIVQMBusinessUnit* current = member->GetUnit())
            current->Remove(member);
        joined->Add(member);
    }
    return joined;
}

void cVQMLotDeveloper::UpdateTravelPopulations(cIVQMBusinessUnit* unit)
{
    if (!unit)
        return;
    for (cIVQMLot* member : unit->GetMembers())
        member->ResetTravelPopulation();
    for (cIVQMLot* member : unit->GetMembers())
    {
        cIVQMLot* designate = member->GetTravelDesignate();
        (designate ? designate : member)->AddTravelPopulation(member);
    }
}

void cVQMLotDeveloper::RemoveLotFromItsBusinessUnit(cIVQMLot* lot)
{
    cIVQMBusinessUnit* unit = lot ? lot->GetUnit() : nullptr;
    if (!unit)
        return;
    unit->Remove(lot);
    mbBusinessUnitsChanged = true;
}

// Industry may grow from ordinary buildings only next to a working business
// of its kind, or where an anchor already stands.
bool cVQMLotDeveloper::NeedsAnchorBuilding(const VQMRect<int>& cells, PurposeType purpose) const
{
    if (!IsIndustry(purpose) || !mpLotManager)
        return false;
    cIVQMLotManager::LotList lots;
    mpLotManager->GetLotsInCellRect(lots, cells.x1, cells.z1, cells.x2, cells.z2, false);
    if (std::any_of(lots.begin(), lots.end(), [](cIVQMLot* lot) { return StandsOnAnchorBuilding(lot); }))
        return true;
    cIVQMLotManager::LotList around;
    for (int side : kLotSides)
        mpLotManager->GetLotsSurroundingRect(cells, around, side);
    return std::none_of(around.begin(), around.end(),
                        [this, purpose](cIVQMLot* lot) {
                            return IsDevelopedLot(lot) && lot->GetBuilding() &&
                                   GetLotProfile(lot, true).mPurpose == purpose;
                        });
}
