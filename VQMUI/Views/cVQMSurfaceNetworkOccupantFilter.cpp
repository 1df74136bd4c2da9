/*
 * Accepts an occupant if it answers as a network piece whose flags share at least one bit with the
 * surface mask.
 */
#include "VQMUI/Views/cVQMSurfaceNetworkOccupantFilter.h"

#include "HBFrame/Jaxell/Objects/cJXAutoRefCount.h"
#include "VQMLib/Occupants/cIVQMOccupant.h"
#include "VQMNetworks/Pieces/cIVQMNetworkOccupant.h"

bool cVQMSurfaceNetworkOccupantFilter::QueryInterface(uint32 iid, void** out)
{
    if (!out || (iid != cIHBUnknown::kIID && iid != cIVQMOccupantFilter::kIID))
        return false;
    *out = static_cast<cIVQMOccupantFilter*>(this);
    AddRef();
    return true;
}

uint32 cVQMSurfaceNetworkOccupantFilter::Release()
{
    if (mRefCount <= 1)
    {
        delete this;
        return 0;
    }
    return --mRefCount;
}

bool cVQMSurfaceNetworkOccupantFilter::IsOccupantIncluded(cIVQMOccupant* occupant)
{
    cJXAutoRefCount<cIVQMNetworkOccupant> piece;
    // The order matters: null is rejected before the query, and the piece is read after the query
    // has succeeded and filled it in.
    return occupant && occupant->QueryInterface(cIVQMNetworkOccupant::kIID, piece.AsPPVoidParam()) && piece &&
           (piece->GetNetworkFlag() & kSurfaceNetworks) != 0;
}
