/*
 * Removes network pieces and finds the pieces that make up one intersection.
 * DestroyNetworkOccupants either queues the occupants or sorts them by network class and hands
 * each group to a tool. QueueRemovals switches between the two and, when switched off, sends the
 * gathered queue through the same path. GetAllIntersectionPieces stands apart and walks from cell
 * to cell over neighbours of the same structure.
 */
#include "VQM000App/Occupants/cIVQMOccupantManager.h"
#include "VQMLib/Occupants/cIVQMOccupant.h"
#include "VQMLib/Occupants/cVQMNetworkOccupantFilter.h"
#include "VQMLib/Windows/WLAccessors.h"
#include "VQMNetworks/Pieces/VQMCityCells.h"
#include "VQMNetworks/Pieces/VQMNetworkPieces.h"
#include "VQMNetworks/Pieces/VQMNetworkTypes.h"
#include "VQMNetworks/Pieces/cIVQMNetworkOccupant.h"
#include "VQMNetworks/Pieces/cVQMNetworkManager.h"

#include <algorithm>
#include <vector>

namespace
{
using tPieces = std::vector<cIVQMNetworkOccupant*>;

bool Contains(const ilist<cIVQMOccupant*>& list, cIVQMOccupant* occupant)
{
    return std::find(list.begin(), list.end(), occupant) != list.end();
}

// The network pieces of the list carrying any network of the mask, one
// reference each.
tPieces NetworkPiecesOf(const ilist<cIVQMOccupant*>& occupants, uint32 mask)
{
    tPieces pieces;
    for (cIVQMOccupant* occupant : occupants)
    {
        cJXAutoRefCount<cIVQMNetworkOccupant> piece = VQMAsNetworkPiece(occupant);
        if (piece && piece->HasAnyNetworkFlag(mask))
        {
            piece->AddRef();
            pieces.push_back(piece);
        }
    }
    return pieces;
}
} // namespace

void cVQMNetworkManager::DestroyNetworkOccupants(const ilist<cIVQMOccupant*>& occupants)
{
    if (mbQueueRemovals)
    {
        for (cIVQMOccupant* occupant : occupants)
        {
            if (!occupant)
                continue;
            // The caller may release its list on return, so a queued occupant needs a reference of
            // its own.
            occupant->AddRef();
            mQueuedRemovals.push_back(occupant);
        }
        return;
    }
    // All networks of the surface mask go through the road tool; pipes and subways have one each.
    HandToTool(kRoad, kSurfaceNetworkMask, occupants);
    HandToTool(kPipe, kFlagForNetworkType[kPipe], occupants);
    HandToTool(kSubway, kFlagForNetworkType[kSubway], occupants);
}

void cVQMNetworkManager::HandToTool(uint32 type, uint32 mask, const ilist<cIVQMOccupant*>& occupants)
{
    const tPieces pieces = NetworkPiecesOf(occupants, mask);
    if (!pieces.empty())
    {
        // Once the city has closed there is no tool to remove them with.
        if (cJXAutoRefCount<cIVQMNetworkTool> tool = GetNetworkTool(type, false))
        {
            tool->Init();
            tool->DestroyOccupantsAndResolve(pieces);
            tool->Shutdown();
        }
    }
    // Runs with or without a tool, since NetworkPiecesOf added a reference for each piece.
    for (cIVQMNetworkOccupant* piece : pieces)
        piece->Release();
}

void cVQMNetworkManager::QueueRemovals(bool queue)
{
    if (queue == mbQueueRemovals)
        return;
    // Set before the queue is emptied: with the flag still on, DestroyNetworkOccupants would put
    // everything back in the queue.
    mbQueueRemovals = queue;
    if (!queue && !mQueuedRemovals.empty())
        DestroyQueuedRemovals();
}

void cVQMNetworkManager::DestroyQueuedRemovals()
{
    std::vector<cIVQMOccupant*> queued;
    queued.swap(mQueuedRemovals);
    // Sorting brings repeats together so that comparing with the last one kept is enough. A B A
    // becomes A A B; the second A only gives back its reference, and A and B are handed on once
    // each.
    std::sort(queued.begin(), queued.end());
    ilist<cIVQMOccupant*> once;
    for (cIVQMOccupant* occupant : queued)
    {
        if (!once.empty() && once.back() == occupant)
            occupant->Release();
        else
            once.push_back(occupant);
    }
    DestroyNetworkOccupants(once);
    VQMReleaseOccupants(once);
}

void cVQMNetworkManager::GetAllIntersectionPieces(cIVQMNetworkOccupant* piece, ilist<cIVQMOccupant*>& list,
                                                  cIVQMOccupantManager* occupantManager,
                                                  cIVQMNetworkOccupant* reference)
{
    cIVQMOccupantManager* manager = occupantManager ? occupantManager : WL::OccupantManager();
    if (!piece || !manager)
        return;
    cJXAutoRefCount<cIVQMOccupantFilter> filter(new cVQMNetworkOccupantFilter(kSurfaceNetworkMask));
    cIVQMNetworkOccupant* structure = reference ? reference : piece;
    std::vector<cJXAutoRefCount<cIVQMNetworkOccupant>> pending{piece};
    while (!pending.empty())
    {
        cJXAutoRefCount<cIVQMNetworkOccupant> current = pending.back();
        pending.pop_back();
        // A piece can be pending twice when two neighbours both found it before it was listed, so
        // it is checked again here.
        if (Contains(list, current->AsOccupant()))
            continue;
        current->AsOccupant()->AddRef();
        list.push_back(current->AsOccupant());
        uint32 x = 0, z = 0;
        current->GetOccupiedCell(x, z);
        for (size_t edge = 0; edge < nVQMNetworks::kNextX.size(); ++edge)
        {
            const int nx = int(x) + nVQMNetworks::kNextX[edge], nz = int(z) + nVQMNetworks::kNextZ[edge];
            cIVQMOccupant* found = nullptr;
            if (!VQMCellIsInCity(nx, nz) ||
                !manager->GetFirstOccupantByStandardCityCell(found, nx, nz, filter))
                continue;
            cJXAutoRefCount<cIVQMNetworkOccupant> neighbour = VQMAsNetworkPiece(found);
            // The lookup's reference is given back here, as `neighbour` holds its own.
            found->Release();
            // Only intersection parts of the reference's structure are followed; the starting
            // piece itself is listed without this test.
            if (neighbour && neighbour->HasNetworkFlag(kNetworkFlagIntersectionPart) &&
                !Contains(list, neighbour->AsOccupant()) && neighbour->IsPartOfTheSameStructure(structure))
                pending.push_back(neighbour);
        }
    }
}
