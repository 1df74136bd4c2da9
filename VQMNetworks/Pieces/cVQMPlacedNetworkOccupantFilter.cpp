/*
 * Lets an occupant through when the wrapped filter accepts it and it is a network piece that
 * reports itself placed.
 */
#include "VQMNetworks/Pieces/cVQMPlacedNetworkOccupantFilter.h"

#include "VQMLib/Occupants/cIVQMOccupant.h"
#include "VQMNetworks/Pieces/cIVQMNetworkOccupant.h"

cVQMPlacedNetworkOccupantFilter::cVQMPlacedNetworkOccupantFilter(cIVQMOccupantFilter* inner) : mpInner(inner)
{
}

bool cVQMPlacedNetworkOccupantFilter::IsOccupantIncluded(cIVQMOccupant* occupant)
{
    if (!occupant || !mpInner || !mpInner->IsOccupantIncluded(occupant))
        return false;
    cJXAutoRefCount<cIVQMNetworkOccupant> piece;
    return occupant->QueryInterface(cIVQMNetworkOccupant::kIID, piece.AsPPVoidParam()) && piece &&
           piece->IsPlaced();
}

// No placed check is made for a property holder: the wrapped filter alone decides, and without one
// nothing passes.
bool cVQMPlacedNetworkOccupantFilter::IsPropertyHolderIncluded(cIKZPropertyHolder* holder)
{
    return mpInner && mpInner->IsPropertyHolderIncluded(holder);
}
