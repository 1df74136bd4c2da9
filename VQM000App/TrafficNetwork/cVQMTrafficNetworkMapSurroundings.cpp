/*
 * Collects the usable network pieces around an occupant or a cell rectangle by asking the occupant
 * manager for a world-space box and sifting what it returns. The occupant overload only settles
 * which cells to start from; the rectangle overload does the search and the tests. The caller's
 * list is replaced once the query succeeds and keeps its old content when it fails.
 */
#include "VQM000App/TrafficNetwork/cVQMTrafficNetworkMap.h"

#include "VQMLib/Occupants/cIVQMOccupant.h"
#include "VQMLib/Windows/WLAccessors.h"
#include "VQMNetworks/Pieces/cIVQMNetworkOccupant.h"
#include "VQMSim/Lots/cIVQMLot.h"
#include "VQMSim/Lots/cIVQMLotManager.h"

#include <limits>

bool cVQMTrafficNetworkMap::GetSurroundingRoads(PieceList& pieces, cIVQMOccupant* occupant, int margin,
                                                int exclusion, uint32 networkMask)
{
    if (!occupant)
        return false;
    VQMRect<int> cells;
    cIVQMLotManager* lots = WL::spLotManager;
    // An occupant on a lot is measured by the lot's whole rectangle, so the search goes around the
    // lot.
    if (cIVQMLot* lot = lots ? lots->GetOccupantLot(occupant) : nullptr)
        lot->GetBoundingRect(cells);
    else
        occupant->GetBoundingCityCells(cells);
    return GetSurroundingRoads(pieces, cells, margin, exclusion, networkMask);
}

bool cVQMTrafficNetworkMap::GetSurroundingRoads(PieceList& pieces, const VQMRect<int>& cells, int margin,
                                                int exclusion, uint32 networkMask)
{
    constexpr float kHighest = std::numeric_limits<float>::max();
    const float min[3] = {kCellSize * float(cells.x1 - margin), -kHighest,
                          kCellSize * float(cells.z1 - margin)};
    // The far cells count as inside, hence the + 1: cells 10 to 12 with a margin of 2 reach from 8
    // to 15 cell sizes, which spans cells 8 to 14.
    const float max[3] = {kCellSize * float(cells.x2 + margin + 1), kHighest,
                          kCellSize * float(cells.z2 + margin + 1)};
    ilist<cIVQMOccupant*> found;
    if (!mpOccupantManager ||
        !mpOccupantManager->GetOccupantsByBBox(found, min, max, mpNetworkFilter, 0xFFFFFFFF))
        return false;
    pieces.clear();
    for (cIVQMOccupant* occupant : found)
    {
        cJXAutoRefCount<cIVQMNetworkOccupant> piece;
        if (!occupant->QueryInterface(cIVQMNetworkOccupant::kIID, piece.AsPPVoidParam()) || !piece)
            continue;
        // Beside cells 10 to 12, an exclusion of 1 drops a piece on cell 12 and keeps one on cell
        // 13; 0 turns the test off.
        VQMRect<int> box;
        occupant->GetBoundingCityCells(box);
        // Pieces overlapping the rectangle grown by exclusion - 1 cells are
        // too near.
        if (exclusion > 0 && cells.x1 - exclusion < box.x2 && cells.z1 - exclusion < box.z2 &&
            box.x1 < cells.x2 + exclusion && box.z1 < cells.z2 + exclusion)
            continue;
        if (piece->HasAnyNetworkFlag(networkMask) && piece->HasNetworkFlag(kFlagUsable))
            pieces.push_back(piece);
    }
    mpOccupantManager->ReleaseOccupantList(found);
    return !pieces.empty();
}
