/*
 * Answers yes-or-no questions about an occupant or its property holder, for the filters and views.
 * A null input gives false or null rather than an error, so callers can chain the calls without
 * checks of their own.
 */
#include "VQMNetworks/Underground/VQMUndergroundViews.h"

#include "VQMLib/Properties/cKZPropertyHelp.h"
#include "VQMNetworks/Pieces/VQMNetworkPieces.h"
#include "VQMNetworks/Pieces/VQMNetworkTypes.h"

#include <algorithm>
#include <vector>

namespace nVQMUndergroundViews
{
bool AnswersInterface(cIHBUnknown* object, uint32 iid)
{
    // Takes the reference that a successful query adds and drops it on return, so asking leaves
    // the object's count as it was.
    cJXAutoRefCount<cIHBUnknown> answer;
    return object && object->QueryInterface(iid, answer.AsPPVoidParam());
}

cJXAutoRefCount<cIVQMNetworkOccupant> AsSurfaceNetworkPiece(cIVQMOccupant* occupant)
{
    cJXAutoRefCount<cIVQMNetworkOccupant> piece = VQMAsNetworkPiece(occupant);
    if (piece && !piece->HasAnyNetworkFlag(kNetworkMaskSurfaceTransport))
        piece = nullptr;
    return piece;
}

bool PropertyListHolds(const cIKZPropertyHolder* holder, uint32 id, uint8 value)
{
    if (!holder)
        return false;
    std::vector<uint8> values;
    if (cKZPropertyHelp::GetPropertyValue(holder, id, values) &&
        std::find(values.begin(), values.end(), value) != values.end())
        return true;
    // The single byte is read only when the list came back empty: {3, 6} holds 6, while {3} fails
    // without a second read.
    uint8 single = 0;
    return values.empty() && cKZPropertyHelp::GetPropertyValue(holder, id, single) && single == value;
}

bool PropertyIsTrue(const cIKZPropertyHolder* holder, uint32 id)
{
    bool value = false;
    return holder && cKZPropertyHelp::GetPropertyValue(holder, id, value) && value;
}
} // namespace nVQMUndergroundViews
