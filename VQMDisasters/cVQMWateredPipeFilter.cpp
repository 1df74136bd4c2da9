/*
 * Accepts an occupant only after narrowing it from network type to pipe to network piece, then
 * asks the plumbing simulator about the piece's cell; a failure at any step, or a missing
 * simulator, excludes it.
 */
#include "VQMDisasters/cVQMWateredPipeFilter.h"

#include "VQMLib/Occupants/cIVQMOccupant.h"
#include "VQMNetworks/Pieces/cIVQMNetworkOccupant.h"
#include "VQMNetworks/Underground/cIVQMPipeOccupant.h"
#include "VQMSim/Water/cIVQMPlumbingSimulator.h"

cVQMWateredPipeFilter::cVQMWateredPipeFilter(cIVQMPlumbingSimulator* plumbing) : mpPlumbing(plumbing) {}

cVQMWateredPipeFilter::~cVQMWateredPipeFilter() = default;

bool cVQMWateredPipeFilter::IsOccupantIncluded(cIVQMOccupant* occupant)
{
    if (!occupant || !mpPlumbing || occupant->GetType() != cIVQMOccupant::kTypeNetwork)
        return false;
    cJXAutoRefCount<cIVQMPipeOccupant> pipe;
    // The pointer holds the reference QueryInterface gives and releases it on every return below.
    if (!occupant->QueryInterface(cIVQMPipeOccupant::kIID, pipe.AsPPVoidParam()) || !pipe)
        return false;
    cIVQMNetworkOccupant* piece = pipe->AsNetworkOccupant();
    if (!piece)
        return false;
    uint32 x = 0;
    uint32 z = 0;
    piece->GetOccupiedCell(x, z);
    return mpPlumbing->IsCellWatered(int(x), int(z));
}
