/*
 * Works out what a network drag would clear and keeps the demolition highlight in step with it.
 * The drag's cells become bounds and a list of lot rectangles, the zoned cells of those lots are
 * marked in a region, and the demolition service then gives the cost and the occupants for that
 * region. UpdateHighlights compares two such occupant sets. Nothing is kept between calls, and a
 * city service that is absent counts as having nothing to report.
 */
#include "VQMNetworks/Pieces/cVQMNetworkRoutines.h"

#include "VQM000App/City/cIVQMDemolition.h"
#include "VQM000App/City/cIVQMZoneManager.h"
#include "VQM000App/Occupants/cIVQMOccupantManager.h"
#include "VQMLib/Occupants/cIVQMOccupant.h"
#include "VQMLib/Windows/WLAccessors.h"
#include "VQMNetworks/Pieces/cVQMDemolishByNetworksOccupantFilter.h"
#include "VQMSim/Lots/cIVQMLot.h"
#include "VQMSim/Lots/cIVQMLotManager.h"

#include <algorithm>
#include <limits>

namespace
{
constexpr int kNoDragBound = std::numeric_limits<int>::max();

// Bounds of the drag's cells, each counted one cell wide, grown by the lots
// they touch; the touched lots' cell rectangles are listed once per cell.
VQMRect<int> DemolitionDragBounds(const std::vector<VQMPoint<int>>& cells,
                                  std::vector<VQMRect<int>>& lotRects)
{
    // Starts inside out, with x1 above x2, so that the first cell sets the low corner whatever its
    // coordinates are.
    VQMRect<int> bounds{kNoDragBound, kNoDragBound, 0, 0};
    for (const VQMPoint<int>& cell : cells)
    {
        bounds.UnionRect(bounds, {cell.x, cell.z, cell.x + 1, cell.z + 1});
        cIVQMLot* lot = WL::spLotManager ? WL::spLotManager->GetLot(cell.x, cell.z, false) : nullptr;
        if (!lot)
            continue;
        VQMRect<int> rect;
        lot->GetBoundingRect(rect);
        // The lot's rectangle includes its last column and row; adding one makes the far edges
        // exclusive, like those of the cells. A lot over x 4 to 6 becomes 4 to 7, and the marking
        // loop then visits 4, 5 and 6.
        rect.x2 += 1;
        rect.z2 += 1;
        lotRects.push_back(rect);
        bounds.UnionRect(bounds, rect);
    }
    return bounds;
}

bool CellHoldsIncludedOccupant(int x, int z, cIVQMOccupantFilter* filter)
{
    cIVQMOccupant* occupant = nullptr;
    if (!WL::spOccupantManager ||
        !WL::spOccupantManager->GetFirstOccupantByStandardCityCell(occupant, x, z, filter))
        return false;
    // The query hands out a reference with the occupant, which has to be given back; only the fact
    // that there is one matters here.
    if (occupant)
        occupant->Release();
    return true;
}

// Marks the zoned lot cells without a piece of the filter's kind; answers
// the mask of the zone types met, bit t for zone type t.
uint32 MarkZonedLotCellsForDemolition(const std::vector<VQMRect<int>>& lotRects, VQMCellRegion<int>& region,
                                      cIVQMOccupantFilter* networkFilter)
{
    uint32 zoneMask = 0;
    // A lot under several cells of the drag comes up several times; marking it again changes
    // neither the region nor the mask.
    for (const VQMRect<int>& rect : lotRects)
        for (int x = rect.x1; x < rect.x2; ++x)
            for (int z = rect.z1; z < rect.z2; ++z)
            {
                const int32 zone = WL::spZoneManager ? WL::spZoneManager->GetZoneType(x, z) : 0;
                if (zone == 0 || CellHoldsIncludedOccupant(x, z, networkFilter))
                    continue;
                region.SetRectInclusion({x, z, x, z}, true);
                // A shift by 32 or more is undefined, and a negative type turns into a large
                // number here, so both stay out of the mask. The cell itself remains marked.
                if (uint32(zone) < 32)
                    zoneMask |= 1u << zone;
            }
    return zoneMask;
}
} // namespace

int cVQMNetworkRoutines::Get0To3Direction(uint32 x1, uint32 z1, uint32 x2, uint32 z2)
{
    if (z1 == z2)
        return 0;
    if (x1 == x2)
        return 2;
    // Only the signs of the two steps count, not their lengths: (3,5) to (4,6) grows in both and
    // gives 1, (3,6) to (4,5) grows in x alone and gives 3.
    return (x1 < x2) == (z1 < z2) ? 1 : 3;
}

bool cVQMNetworkRoutines::ComputeDemolitionRegionForPlacementCells(const std::vector<VQMPoint<int>>& cells,
                                                                   VQMCellRegion<int>*& region, int64& cost,
                                                                   tOccupantSet& occupants,
                                                                   cIVQMOccupantFilter* networkFilter)
{
    if (cells.empty())
        return true;
    std::vector<VQMRect<int>> lotRects;
    const VQMRect<int> bounds = DemolitionDragBounds(cells, lotRects);
    if (bounds.x2 < bounds.x1)
        return true;
    region = new VQMCellRegion<int>(bounds);
    // Zone type 10 sets bit 10, 0x400, which lies within 0xFC00 and refuses the drag. The region
    // is already the caller's by now, while cost still has the value it came in with.
    if (MarkZonedLotCellsForDemolition(lotRects, *region, networkFilter) & kUnclearableZoneMask)
        return false;
    cost = 0;
    // No demolition service: nothing stands in the way and nothing goes.
    if (!WL::spDemolition)
        return true;
    cJXAutoRefCount<cIVQMOccupantFilter> filter(new cVQMDemolishByNetworksOccupantFilter);
    return WL::spDemolition->DemolishRegion(false, *region, cIVQMDemolition::kPrivilegePlayer,
                                            kDemolitionFlags, false, filter, &cost, &occupants, nullptr, 0,
                                            0);
}

void cVQMNetworkRoutines::UpdateHighlights(const tOccupantSet& oldSet, const tOccupantSet& newSet)
{
    auto oldIt = oldSet.begin();
    auto newIt = newSet.begin();
    const auto less = oldSet.key_comp();
    while (oldIt != oldSet.end() || newIt != newSet.end())
    {
        // Both sets are sorted by the same comparison, so one walk in step finds the differences.
        // With A and B in the old set and B and C in the new one, A loses the highlight, B is
        // stepped over and C gains it. The end checks come first so that no finished iterator is
        // read.
        if (newIt == newSet.end() || (oldIt != oldSet.end() && less(*oldIt, *newIt)))
            (*oldIt++)->SetHighlight(kHighlightNone, false);
        else if (oldIt == oldSet.end() || less(*newIt, *oldIt))
            (*newIt++)->SetHighlight(kHighlightDemolish, false);
        else
        {
            ++oldIt;
            ++newIt;
        }
    }
}
