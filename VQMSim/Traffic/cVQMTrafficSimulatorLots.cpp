// Lots coming to life and going: their transit switches and ferry
// terminals, their lot groups, their transit budget items and the
// destination flags of their cells.
#include "HBFrame/Halberd/cIHBMessage2Standard.h"
#include "HBFrame/Jaxell/Types/cJXRandomSuper.h"
#include "VQM000App/City/cIVQMSimGrid.h"
#include "VQM000App/Occupants/cIVQMBuildingOccupant.h"
#include "VQMLib/Occupants/cIVQMOccupant.h"
#include "VQMLib/Properties/cIKZPropertyHolder.h"
#include "VQMLib/Properties/cKZPropertyHelp.h"
#include "VQMLib/Windows/WLAccessors.h"
#include "VQMSim/Budget/cIVQMBudgetSimulator.h"
#include "VQMSim/Lots/cIVQMLotManager.h"
#include "VQMSim/Traffic/cVQMOccupantsInCells.h"
#include "VQMSim/Traffic/cVQMTrafficSimulator.h"

namespace
{
constexpr uint32 kPropSwitchEntryCost = 0xE90E25A2;
constexpr uint32 kPropSwitchCapacity = 0xE90E25A3;
constexpr uint32 kPropSwitchFare = 0x0BFC0A4C;
constexpr uint32 kPropSwitchIsIntersection = 0x4BFC47B0;
constexpr uint32 kSwitchEntranceOccupantType = 0x8A13918A;
constexpr uint8 kSwitchKindWithEntrance = 0x04;
constexpr uint32 kBudgetPurposeOther = 0x0C3BF549;
// The cycle state that rebuilds the destination flags itself.
constexpr uint32 kCycleStateRefreshesDestinations = 10;
// The entry mask is a single byte with one bit per travel type, so type 7 is the last one that
// fits.
constexpr uint16 kHighestEntryTravelType = 7;

float FloatProperty(const cIKZPropertyHolder* holder, uint32 id)
{
    // Starting from 0 means a lookup that writes nothing, such as for a missing property, yields
    // 0.
    float value = 0.0f;
    cKZPropertyHelp::GetPropertyValue(holder, id, value);
    return value;
}

cIKZPropertyHolder* HolderOf(cIVQMOccupant* occupant)
{
    return occupant ? occupant->AsPropertyHolder() : nullptr;
}
} // namespace

// Occupied in the first data word sends the lot to DoLotDeactivated, in the second to
// DoLotActivated; a change between two other states does nothing. The cast does not check the
// message's type, so callers must pass a standard message.
void cVQMTrafficSimulator::DoLotMessage(cIHBMessage2* message)
{
    const auto* standard = static_cast<cIHBMessage2Standard*>(message);
    cIHBUnknown* object = standard->GetIHBUnknown();
    cJXAutoRefCount<cIVQMLot> lot;
    if (!object || !object->QueryInterface(cIVQMLot::kIID, lot.AsPPVoidParam()) || !lot)
        return;
    if (standard->GetData1() == cIVQMLot::kOccupied)
        DoLotDeactivated(lot);
    else if (standard->GetData2() == cIVQMLot::kOccupied)
        DoLotActivated(lot);
}

// Registers a lot that has become occupied; one without a building is left alone. DoLotDeactivated
// takes these registrations back, so anything new added here needs its counterpart there.
void cVQMTrafficSimulator::DoLotActivated(cIVQMLot* lot)
{
    cIVQMBuildingOccupant* building = lot->GetBuilding();
    cIVQMOccupant* occupant = building ? building->AsOccupant() : nullptr;
    if (!occupant)
        return;
    cIKZPropertyHolder* buildingHolder = HolderOf(occupant);
    VQMRect<int> cells;
    lot->GetBoundingRect(cells);
    cIVQMLot* cornerLot = WL::spLotManager ? WL::spLotManager->GetLot(cells.x1, cells.z1, false) : nullptr;
    std::vector<uint8> rules;
    const bool hasRules =
        buildingHolder && cKZPropertyHelp::GetPropertyValue(buildingHolder, kPropTransitSwitchRules, rules);
    // Rules that do not come in fours make nothing of the lot.
    if (hasRules && rules.size() % 4 != 0)
        return;
    if (hasRules)
        AddTransitSwitchOfLot(occupant, cells);
    const bool ferry = buildingHolder && buildingHolder->HasProperty(kPropFerryType);
    if (ferry)
        DoFerryTerminalActivated(lot);
    // Called after both registrations above, so the switch is already in the maps and in
    // mTransitSwitches by then.
    if (hasRules || ferry)
        DoConnectionsChanged(cells.x1, cells.z1, cells.x2, cells.z2);
    if (cornerLot)
    {
        AddLotToGroup(cornerLot);
        AddLotBudgetItems(buildingHolder, cornerLot->AsPropertyHolder());
    }
    if (mCyclePhase != kCycleStateRefreshesDestinations)
        AddLotDestinations(lot, cells);
}

// Builds the switch record from the building's properties and stores it under a fresh id, which is
// also written into the lot's cells. The cells thus lead to the record by id, as
// RemoveTransitSwitchOfLot and AddTransitSwitchUsage rely on.
void cVQMTrafficSimulator::AddTransitSwitchOfLot(cIVQMOccupant* building, const VQMRect<int>& cells)
{
    const cIKZPropertyHolder* holder = building->AsPropertyHolder();
    TransitSwitch transitSwitch;
    transitSwitch.mpOccupant = building;
    transitSwitch.mEntryCost = FloatProperty(holder, kPropSwitchEntryCost);
    transitSwitch.mCapacity = FloatProperty(holder, kPropSwitchCapacity);
    transitSwitch.mFare = FloatProperty(holder, kPropSwitchFare);
    cKZPropertyHelp::GetPropertyValue(holder, kPropSwitchIsIntersection, transitSwitch.mbIntersection);
    // Must come before the kind mask is tested and the rules are walked below, as the record
    // starts out without either.
    ReadTransitSwitchRules(transitSwitch);
    if (transitSwitch.mKindMask & kSwitchKindWithEntrance)
        SetSwitchEntrance(transitSwitch, cells);
    // One bit for each travel type that some rule lets in. Entering rules for types 1 and 6 give
    // 0x02 | 0x40 = 0x42; leaving rules add nothing.
    uint8 entryMask = 0;
    for (const TransitSwitchRule& rule : transitSwitch.mRules)
        if (!rule.mbLeaving && rule.mFromTravelType <= kHighestEntryTravelType)
            entryMask |= uint8(1u << rule.mFromTravelType);
    // Id 0 marks a cell without a switch in the map, so the counter must not hand it out.
    const uint32 id = mNextTransitSwitchID++;
    SetSwitchCells(cells, id, entryMask);
    mTransitSwitches.emplace(id, std::move(transitSwitch));
}

// Places the entrance at the first entrance occupant found within the lot, or else at the low
// corner of the building's own cells. mpOccupant has to be set before the call, because the
// fallback asks it for those cells.
void cVQMTrafficSimulator::SetSwitchEntrance(TransitSwitch& transitSwitch, const VQMRect<int>& cells)
{
    transitSwitch.mbHasEntrance = true;
    cVQMOccupantsInCells entrances(cells.x1, cells.z1, cells.x2, cells.z2, kSwitchEntranceOccupantType);
    int x = 0;
    int z = 0;
    if (!entrances.Get().empty() && PieceCell(entrances.Get().front(), x, z))
    {
        // Entrance coordinates are kept in one byte each, so they hold cells 0 to 255.
        transitSwitch.mEntranceX = uint8(x);
        transitSwitch.mEntranceZ = uint8(z);
        return;
    }
    VQMRect<int> building;
    transitSwitch.mpOccupant->GetBoundingCityCells(building);
    transitSwitch.mEntranceX = uint8(building.x1);
    transitSwitch.mEntranceZ = uint8(building.z1);
}

// Writes the id and the entry mask to the lot's cells; 0 for both clears them. Bounds are
// inclusive, so x1 = 3 and x2 = 5 cover three columns, and parts outside the city are cut off.
void cVQMTrafficSimulator::SetSwitchCells(const VQMRect<int>& cells, uint32 id, uint8 entryMask)
{
    for (int x = std::max(cells.x1, 0); x <= cells.x2 && x < mCellCountX; ++x)
        for (int z = std::max(cells.z1, 0); z <= cells.z2 && z < mCellCountZ; ++z)
        {
            // The two maps are checked apart, so one that is absent or of the wrong size does not
            // keep the other from being written.
            if (GridCoversCity(mpTransitSwitchMap))
                mpTransitSwitchMap->SetTractValue(x, z, id);
            if (GridCoversCity(mpSwitchEntryMap))
                mpSwitchEntryMap->SetTractValue(x, z, entryMask);
        }
}

void cVQMTrafficSimulator::AddLotToGroup(cIVQMLot* lot)
{
    const uint32 group = mNextLotGroup;
    // Groups are dealt out in turn: with a count of 4, successive lots get 0, 1, 2, 3 and then 0
    // again.
    mNextLotGroup = group + 1 == mTuning.mLotGroupCount ? 0 : group + 1;
    cIKZPropertyHolder* holder = lot->AsPropertyHolder();
    int x = 0;
    int z = 0;
    lot->GetLocation(x, z);
    mLotGroups.emplace(group, std::make_pair(uint8(x), uint8(z)));
    if (!holder)
        return;
    // The group is stored on the lot itself because RemoveLotFromGroup reads it back to know which
    // entries to search.
    cKZPropertyHelp::SetPropertyValue(holder, kPropLotTrafficGroup, group);
    cKZPropertyHelp::SetPropertyValue(holder, kPropLotTrafficRandom,
                                      uint8(mpRandom->RandomUint32Uniform(100)));
}

// Takes the building's transit item or, failing that, its other item, and books it under the lot.
// Without a budget simulator or either property holder nothing is booked.
void cVQMTrafficSimulator::AddLotBudgetItems(cIKZPropertyHolder* building, cIKZPropertyHolder* lot)
{
    cIVQMBudgetSimulator* budget = WL::spBudgetSim;
    if (!budget || !building || !lot)
        return;
    cIVQMBudgetSimulator::BudgetItem item;
    // When this succeeds the second lookup is skipped, so item still holds the transit cost and
    // index.
    const bool transit = budget->GetBudgetItemForPurpose(building, kBudgetPurposeTransit, item);
    if (!transit && !budget->GetBudgetItemForPurpose(building, kBudgetPurposeOther, item))
        return;
    // The copy on the lot is what RemoveLotBudgetItems later looks up, without needing the
    // building.
    budget->CopyBudgetItemProperties(building, lot);
    budget->AddBudgetItemToBudget(lot, item.index);
    if (transit)
        mMassTransitExpenses += item.monthlyCost;
}

// Gives the lot's cells one bit per destination kind for which the lot has trip capacity. Kinds 0
// and 2 make flags 1 | 4 = 5.
void cVQMTrafficSimulator::AddLotDestinations(cIVQMLot* lot, const VQMRect<int>& cells)
{
    uint8 flags = 0;
    for (uint32 kind = 0; kind < kDestinationKinds; ++kind)
        if (GetMaxTripCapacity(lot->AsPropertyHolder(), kind) != 0)
        {
            flags |= uint8(1u << kind);
            // Counts lots rather than cells: a lot of six cells still adds 1 per kind.
            ++mDestinationCounts[kind];
        }
    SetDestinationFlags(cells, flags);
}

// Overwrites the flags of the cells instead of merging them. The range runs from -1 up to and
// including the cell count, because the array also has a border of outside cells, where
// FlagNeighborDestinations marks the neighbour connections.
void cVQMTrafficSimulator::SetDestinationFlags(const VQMRect<int>& cells, uint8 flags)
{
    for (int x = std::max(cells.x1, -1); x <= cells.x2 && x <= mCellCountX; ++x)
        for (int z = std::max(cells.z1, -1); z <= cells.z2 && z <= mCellCountZ; ++z)
            if (DestinationFlagIndex(x, z) < mDestinationFlags.size())
                mDestinationFlags[DestinationFlagIndex(x, z)] = flags;
}

// Takes back what DoLotActivated registered. The steps work from the lot's properties and from
// what its low corner cell holds in the maps, so those must still be intact when this runs.
void cVQMTrafficSimulator::DoLotDeactivated(cIVQMLot* lot)
{
    RemoveLotFromGroup(lot);
    VQMRect<int> cells;
    lot->GetBoundingRect(cells);
    RemoveTransitSwitchOfLot(cells);
    RemoveLotBudgetItems(lot->AsPropertyHolder());
    if (mCyclePhase != kCycleStateRefreshesDestinations && IsInCity(cells.x1, cells.z1))
    {
        // Has to be read before SetDestinationFlags clears the cells at the end. One cell is
        // enough, since AddLotDestinations gave the whole lot the same flags.
        const uint8 flags = mDestinationFlags[DestinationFlagIndex(cells.x1, cells.z1)];
        for (uint32 kind = 0; kind < kDestinationKinds; ++kind)
            if (flags & (1u << kind) && mDestinationCounts[kind] > 0)
                --mDestinationCounts[kind];
    }
    DoFerryTerminalDeactivated(cells);
    SetDestinationFlags(cells, 0);
}

// Finds the lot by its stored group and then by location, as many lots share a group. A lot
// without the group property is skipped.
void cVQMTrafficSimulator::RemoveLotFromGroup(cIVQMLot* lot)
{
    uint32 group = 0;
    const cIKZPropertyHolder* holder = lot->AsPropertyHolder();
    if (!holder || !cKZPropertyHelp::GetPropertyValue(holder, kPropLotTrafficGroup, group))
        return;
    int x = 0;
    int z = 0;
    lot->GetLocation(x, z);
    // Narrowed to bytes just as in AddLotToGroup, otherwise the comparison could miss the entry.
    const auto location = std::make_pair(uint8(x), uint8(z));
    const auto [first, last] = mLotGroups.equal_range(group);
    for (auto entry = first; entry != last; ++entry)
        if (entry->second == location)
        {
            // Erasing invalidates the iterator, so the loop must end here.
            mLotGroups.erase(entry);
            return;
        }
}

// Looks the switch up through the low corner cell; an id without a record means there is nothing
// to remove. The record and the cells are cleared before the connections are refreshed, with a
// margin of one cell so that the neighbours are included.
void cVQMTrafficSimulator::RemoveTransitSwitchOfLot(const VQMRect<int>& cells)
{
    const uint32 id = TransitSwitchIdAt(cells.x1, cells.z1);
    auto found = mTransitSwitches.find(id);
    if (found == mTransitSwitches.end())
        return;
    mTransitSwitches.erase(found);
    SetSwitchCells(cells, 0, 0);
    DoConnectionsChanged(cells.x1 - 1, cells.z1 - 1, cells.x2 + 1, cells.z2 + 1);
}

void cVQMTrafficSimulator::RemoveLotBudgetItems(cIKZPropertyHolder* lot)
{
    cIVQMBudgetSimulator* budget = WL::spBudgetSim;
    if (!budget || !lot)
        return;
    cIVQMBudgetSimulator::BudgetItem item;
    if (budget->GetBudgetItemForPurpose(lot, kBudgetPurposeTransit, item))
    {
        budget->RemoveBudgetItemFromBudget(lot, item.index);
        // Reverses the addition in AddLotBudgetItems: a transit item of 50 a month that raised the
        // total by 50 lowers it by 50 here.
        mMassTransitExpenses -= item.monthlyCost;
    }
    if (budget->GetBudgetItemForPurpose(lot, kBudgetPurposeOther, item))
        budget->RemoveBudgetItemFromBudget(lot, item.index);
}
