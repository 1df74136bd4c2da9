#pragma once
#include "HBFrame/Jaxell/Objects/cJXAutoRefCount.h"
#include "VQMLib/Utility/VQMCellRegion.h"
#include "VQMLib/Utility/VQMPoint.h"

#include <set>
#include <vector>

class cIVQMOccupant;
class cIVQMOccupantFilter;

// Small placement helpers the network tools share.
class cVQMNetworkRoutines
{
public:
    using tOccupantSet = std::set<cJXAutoRefCount<cIVQMOccupant>>;

    // The zone types a network drag may not clear: 10 to 15 (airports,
    // seaports, plopped buildings and the like).
    static constexpr uint32 kUnclearableZoneMask = 0xFC00;
    static constexpr uint32 kDemolitionFlags = 0x2001;
    // Highlight indices of SetHighlight.
    static constexpr uint32 kHighlightNone = 0;
    static constexpr uint32 kHighlightDemolish = 5;

    // The direction of the step from cell 1 to cell 2: 0 along x (also for
    // equal cells), 2 along z, 1 the diagonal along which x and z grow or
    // shrink together, 3 the other diagonal.
    static int Get0To3Direction(uint32 x1, uint32 z1, uint32 x2, uint32 z2);

    // Which zoned lot cells a drag over cells would clear, what that costs
    // and which occupants would go, demolishing nothing. Lot cells already
    // holding a piece that networkFilter includes stay out. region receives
    // a new region the caller owns (also when the answer is false); with no
    // cells region and cost stay untouched. False when the drag touches a
    // lot that may not be cleared or the demolition service refuses.
    static bool ComputeDemolitionRegionForPlacementCells(const std::vector<VQMPoint<int>>& cells,
                                                         VQMCellRegion<int>*& region, int64& cost,
                                                         tOccupantSet& occupants,
                                                         cIVQMOccupantFilter* networkFilter);

    // Moves the demolition highlight from the occupants of oldSet to those
    // of newSet; occupants in both keep theirs. The sets stay as they are.
    static void UpdateHighlights(const tOccupantSet& oldSet, const tOccupantSet& newSet);
};
