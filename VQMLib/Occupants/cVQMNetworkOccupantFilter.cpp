/*
 * Accepts the occupants that are network pieces sharing at least one bit with the mask, and stores
 * the mask as a versioned record.
 */
#include "VQMLib/Occupants/cVQMNetworkOccupantFilter.h"

#include "HBFrame/Jaxell/Files/cIHBIStream.h"
#include "HBFrame/Jaxell/Files/cIHBOStream.h"
#include "HBFrame/Jaxell/Objects/cJXAutoRefCount.h"
#include "VQMLib/Occupants/cIVQMOccupant.h"
#include "VQMNetworks/Pieces/cIVQMNetworkOccupant.h"

bool cVQMNetworkOccupantFilter::IsOccupantIncluded(cIVQMOccupant* occupant)
{
    cJXAutoRefCount<cIVQMNetworkOccupant> piece;
    // A mask of 0 accepts nothing.
    return occupant && occupant->QueryInterface(cIVQMNetworkOccupant::kIID, piece.AsPPVoidParam()) && piece &&
           (piece->GetNetworkFlag() & mNetworkMask) != 0;
}

bool cVQMNetworkOccupantFilter::Write(cIHBOStream& stream) const
{
    stream.SetUint16(kRecordVersion);
    stream.SetUint32(mNetworkMask);
    return !stream.GetError();
}

bool cVQMNetworkOccupantFilter::Read(cIHBIStream& stream)
{
    uint16 version = 0;
    uint32 mask = 0;
    // The mask is read into a local, so a failed read leaves the filter as it was.
    if (!stream.GetUint16(version) || version != kRecordVersion || !stream.GetUint32(mask))
        return false;
    mNetworkMask = mask;
    return true;
}
