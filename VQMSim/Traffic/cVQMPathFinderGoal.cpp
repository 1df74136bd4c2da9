/*
 * Decides whether a node popped by the search ends the trip and, if so, stores the end cell and
 * how many trips arrive. AtGoal picks one test by the destination filter: a rectangle, an occupant
 * near the cell, or a destination kind with room left in a neighbor pool or in a lot beside the
 * node. A kind found full is cleared in the simulator's own flag array, so later tests skip it
 * while the flag stays cleared.
 */
#include "VQM000App/Occupants/cIVQMOccupantManager.h"
#include "VQMLib/Occupants/cIVQMOccupant.h"
#include "VQMLib/Occupants/cIVQMOccupantFilter.h"
#include "VQMLib/Properties/cKZPropertyHolder.h"
#include "VQMLib/Windows/WLAccessors.h"
#include "VQMSim/Lots/cIVQMLotManager.h"
#include "VQMSim/Traffic/cVQMPathFinder.h"
#include "VQMSim/Traffic/cVQMTrafficSimulator.h"

#include <algorithm>

namespace
{
constexpr uint32 kAnyOccupants = 0xFFFFFFFF;
}

bool cVQMPathFinder::InRect(int x, int z, const VQMRect<int>& rect) const
{
    return x >= rect.x1 && x <= rect.x2 && z >= rect.z1 && z <= rect.z2;
}

void cVQMPathFinder::SetEndCell(int x, int z)
{
    mEndX = x;
    mEndZ = z;
}

uint8& cVQMPathFinder::DestinationFlagsAt(int x, int z) const
{
    return mpSimulator->mDestinationFlags[mpSimulator->DestinationFlagIndex(x, z)];
}

bool cVQMPathFinder::AtGoal(const TripNode& node)
{
    switch (mDestinationFilter)
    {
    case kDestinationRect:
        return AtRectGoal(node);
    case kDestinationOccupant:
        return AtOccupantGoal(node.x, node.z);
    case kDestinationStandard:
        if (!IsInCity(node.x, node.z))
            return AtNeighborGoal(node.x, node.z, node.travelType);
        return !ForbidsLotEnd(node) && AtLotGoal(node.x, node.z);
    default:
        return false;
    }
}

bool cVQMPathFinder::AtRectGoal(const TripNode& node)
{
    const int x = node.x, z = node.z;
    // Neither the cell nor a cell beside it lies in the rectangle.
    if (x < mEndRect.x1 - 1 || x > mEndRect.x2 + 1 || z < mEndRect.z1 - 1 || z > mEndRect.z2 + 1)
        return false;
    // A city cell inside the rectangle counts only if the travel type may end at a lot there; an
    // off-map cell inside it counts without that question. With a rectangle of 10 to 12 both ways,
    // (9, 10) passes the check above and is settled by its neighbor (10, 10), while (9, 9) passes
    // too but has no edge neighbor inside.
    bool found = InRect(x, z, mEndRect) && !(IsInCity(x, z) && ForbidsLotEnd(node));
    if (found)
        SetEndCell(x, z);
    else if (IsInCity(mEndRect.x1, mEndRect.z1))
        for (uint8 edge = 0; edge < 4 && !found; ++edge)
        {
            const int nx = x + kDX[edge], nz = z + kDZ[edge];
            if (InRect(nx, nz, mEndRect) && (!IsInCity(nx, nz) || !ForbidsLotEnd(node)))
            {
                found = true;
                SetEndCell(nx, nz);
            }
        }
    if (found)
        mTrafficArrived = mTrafficDensity;
    return found;
}

bool cVQMPathFinder::AtOccupantGoal(int x, int z)
{
    cIVQMOccupantManager* occupants = WL::spOccupantManager;
    if (!mpOccupantFilter || !occupants)
        return false;
    // The 3 by 3 block around the node, cut to the city: at (0, 5) it spans x 0 to 1 and z 4 to 6.
    const int min[2] = {std::max(x - 1, 0), std::max(z - 1, 0)};
    const int max[2] = {std::min(x + 1, mCellCountX - 1), std::min(z + 1, mCellCountZ - 1)};
    if (min[0] > max[0] || min[1] > max[1])
        return false;
    // The manager hands back only what the filter accepts.
    ilist<cIVQMOccupant*> found;
    occupants->GetOccupantsByStandardCityCells(found, min, max, mpOccupantFilter, kAnyOccupants);
    const bool accepted = !found.empty();
    // Each occupant handed back is released, so the loop must not stop at the first one.
    for (cIVQMOccupant* occupant : found)
        occupant->Release();
    if (accepted)
        mTrafficArrived = mTrafficDensity;
    if (accepted)
        SetEndCell(x, z);
    return accepted;
}

bool cVQMPathFinder::AtNeighborGoal(int x, int z, uint8 travelType)
{
    if (InRect(x, z, mStartRect) || InRect(x, z, mExcludedDestRect))
        return false;
    uint8& flags = DestinationFlagsAt(x, z);
    cKZPropertyHolder* pool = mpSimulator->GetNeighborPoolPropertyHolder(travelType, x, z);
    if (!pool)
        return false;
    // Kinds are tried from the lowest up, so the first with room takes the trip even if a later
    // one has more.
    for (uint8 kind = 0; kind < cVQMTrafficSimulator::kDestinationKinds; ++kind)
    {
        if (!(flags & mDestinationFlags & (1u << kind)))
            continue;
        if (CheckDestinationCapacity(pool, kind))
        {
            SetEndCell(x, z);
            return true;
        }
        flags &= uint8(~(1u << kind));
    }
    return false;
}

bool cVQMPathFinder::AtLotGoal(int x, int z)
{
    for (uint8 edge = 0; edge < 4; ++edge)
    {
        const int nx = x + kDX[edge], nz = z + kDZ[edge];
        if (IsInCity(nx, nz) && !InRect(nx, nz, mStartRect) && AtLotGoalCell(nx, nz))
            return true;
    }
    return false;
}

bool cVQMPathFinder::AtLotGoalCell(int x, int z)
{
    // A copy, since losing a kind below may change this cell's flags while the loop runs. Flags 6
    // and a wanted mask of 12 leave only kind 2.
    const uint8 shared = DestinationFlagsAt(x, z) & mDestinationFlags;
    cIVQMLotManager* lots = WL::spLotManager;
    cIVQMLot* lot = shared && lots ? lots->GetLot(x, z, false) : nullptr;
    if (!lot)
        return false;
    for (uint8 kind = 0; kind < cVQMTrafficSimulator::kDestinationKinds; ++kind)
    {
        if (!(shared & (1u << kind)))
            continue;
        if (CheckDestinationCapacity(lot->AsPropertyHolder(), kind))
        {
            SetEndCell(x, z);
            return true;
        }
        LoseDestinationKindAtLot(x, z, kind);
    }
    return false;
}

// The lot is used without a check, so the caller must already have found one at this cell. The
// kind goes from the lot's whole bounding rectangle, which spares asking the same full lot again
// through its other cells.
void cVQMPathFinder::LoseDestinationKindAtLot(int x, int z, uint8 kind)
{
    cIVQMLot* lot = WL::spLotManager->GetLot(x, z, false);
    VQMRect<int> cells;
    lot->GetBoundingRect(cells);
    mpSimulator->LoseDestinationKindInArea(cells, kind);
}

bool cVQMPathFinder::CheckDestinationCapacity(cIKZPropertyHolder* holder, uint8 kind)
{
    const uint32 capacity = mpSimulator->GetMaxTripCapacity(holder, kind);
    const uint32 used = mpSimulator->GetUsedTripCapacity(holder, kind);
    // Must come before the subtraction, which is unsigned and would wrap around. With capacity 50,
    // 45 used and a density of 20, 5 trips arrive.
    if (capacity == 0 || used >= capacity)
        return false;
    mTrafficArrived = std::min(capacity - used, mTrafficDensity);
    mDestinationKind = kind;
    return true;
}
