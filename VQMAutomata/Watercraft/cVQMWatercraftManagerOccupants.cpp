/*
 * Keeps the manager's tables in step with the occupants that enter and leave the city: ferry
 * terminals and launch props by lot, boat sources by occupant. Insertion adds an entry where none
 * stands yet. Removal finds the entry by the occupant itself and retires its boats before the
 * entry goes. Retiring just starts a boat's departure; ForgetBoat is what clears the pointers to
 * it.
 */
#include "VQMAutomata/Watercraft/cVQMWatercraftManager.h"

#include "VQMLib/Occupants/cIVQMOccupant.h"
#include "VQMLib/Occupants/cIVQMPropOccupant.h"
#include "VQMLib/Properties/cIKZPropertyHolder.h"
#include "VQMLib/Windows/WLAccessors.h"
#include "VQMSim/Lots/cIVQMLotManager.h"

#include <algorithm>
#include <cmath>

namespace
{
cQ3DVector3 PositionOf(cIVQMOccupant* occupant)
{
    cQ3DVector3 position;
    occupant->GetPosition(&position.x);
    return position;
}

cIVQMLot* LotUnder(cIVQMOccupant* occupant)
{
    cIVQMLotManager* lots = WL::spLotManager;
    return lots ? lots->GetLot(PositionOf(occupant)) : nullptr;
}
} // namespace

bool cVQMWatercraftManager::HasProperty(cIVQMOccupant* occupant, uint32 property)
{
    const cIKZPropertyHolder* holder = occupant ? occupant->AsPropertyHolder() : nullptr;
    return holder && holder->HasProperty(property);
}

bool cVQMWatercraftManager::IsBoatSource(cIVQMOccupant* occupant)
{
    return std::any_of(std::begin(kBoatSourceProperties), std::end(kBoatSourceProperties),
                       [occupant](uint32 property) { return HasProperty(occupant, property); });
}

void cVQMWatercraftManager::HandleOccupantInserted(cIVQMOccupant* occupant)
{
    if (HasProperty(occupant, kPropertyFerryTerminal))
    {
        cIVQMLot* lot = LotUnder(occupant);
        cQ3DVector3 position, heading;
        // The point and heading are thrown away; the call is made for its result, which is false
        // for an occupant that gives no cIVQMPropOccupant. The tests stand before the index
        // operator, which would otherwise create an empty terminal.
        if (lot && !FindTerminal(lot) && GetPropPositionAndOrientation(occupant, position, heading, false))
            mFerryTerminals[lot].mTerminalProp = occupant;
    }
    // Starts with no boat, and a repeated insertion leaves a boat already held alone.
    if (IsBoatSource(occupant) && !mMarinaBoats.contains(occupant))
        mMarinaBoats.emplace(occupant, nullptr);
    if (HasProperty(occupant, kPropertyLaunchPoint))
        if (cIVQMLot* lot = LotUnder(occupant); lot && !mLaunchProps.contains(lot))
            mLaunchProps.emplace(lot, occupant);
}

void cVQMWatercraftManager::HandleOccupantRemoved(cIVQMOccupant* occupant)
{
    if (RemoveTerminalOfProp(occupant))
        return;
    if (IsBoatSource(occupant))
        if (auto source = mMarinaBoats.find(occupant); source != mMarinaBoats.end())
        {
            RetireBoat(source->second);
            mMarinaBoats.erase(source);
        }
    if (HasProperty(occupant, kPropertyLaunchPoint))
    {
        // The table is keyed by lot, so the search goes by value. A second launch prop on a lot
        // was not entered, and its removal leaves the first one's entry standing.
        const auto launch = std::find_if(mLaunchProps.begin(), mLaunchProps.end(),
                                         [occupant](const auto& entry) { return entry.second == occupant; });
        if (launch != mLaunchProps.end())
            mLaunchProps.erase(launch);
    }
}

// Only the prop that made a terminal unmakes it; its ferries leave.
bool cVQMWatercraftManager::RemoveTerminalOfProp(cIVQMOccupant* occupant)
{
    const auto terminal =
        std::find_if(mFerryTerminals.begin(), mFerryTerminals.end(),
                     [occupant](const auto& entry) { return entry.second.mTerminalProp == occupant; });
    if (terminal == mFerryTerminals.end())
        return false;
    for (FerryRouteInformation& route : terminal->second.mRoutes)
        RetireBoat(route.mFerry);
    mFerryTerminals.erase(terminal);
    return true;
}

// Identity, not the boat's group, decides: a boat held anywhere is let go
// there, so no table keeps a boat that has left.
void cVQMWatercraftManager::ForgetBoat(cVQMWatercraft* boat)
{
    for (auto& [lot, terminal] : mFerryTerminals)
        for (FerryRouteInformation& route : terminal.mRoutes)
            if (route.mFerry == boat)
                route.mFerry = nullptr;
    for (auto& [source, sourceBoat] : mMarinaBoats)
        if (sourceBoat == boat)
            sourceBoat = nullptr;
    // A source keeps its entry with an empty place for a boat, while an edge boat's entry is
    // nothing but the boat and goes whole.
    std::erase_if(mEdgeBoats,
                  [boat](const cJXAutoRefCount<cVQMWatercraft>& edgeBoat) { return edgeBoat == boat; });
}

bool cVQMWatercraftManager::GetPropPositionAndOrientation(cIVQMOccupant* occupant, cQ3DVector3& position,
                                                          cQ3DVector3& heading, bool beside)
{
    if (!occupant)
        return false;
    position = PositionOf(occupant);
    position.y = SeaLevel();
    cJXAutoRefCount<cIVQMPropOccupant> prop;
    if (!occupant->QueryInterface(cIVQMPropOccupant::kIID, prop.AsPPVoidParam()) || !prop)
        return false;
    // The mask keeps the index in 0 to 3; an orientation of 5 reads row 1.
    const float* orientation = kPossibleOrientations[prop->GetOrientation() & 3];
    heading = {orientation[0], orientation[1], orientation[2]};
    heading.Normalize();
    cQ3DVector3 low, high;
    occupant->GetBoundingBox(&low.x, &high.x);
    // The box side along the heading: facing (0, 0, 1) with a box 4 wide in x and 12 in z gives
    // 12, so the front point lies 6 ahead.
    const float length = std::fabs(heading.x) > std::fabs(heading.z) ? high.x - low.x : high.z - low.z;
    if (!beside)
    {
        position = position + heading * (length / 2.0f);
        return true;
    }
    cQ3DVector3 flat{heading.x, 0.0f, heading.z};
    flat.Normalize();
    // For that same prop the offset is 12 / 3 = 4 along (1, 0, 0), at a right angle to the
    // heading.
    position = position + cQ3DVector3{flat.z, 0.0f, -flat.x} * (length / 3.0f);
    return true;
}
