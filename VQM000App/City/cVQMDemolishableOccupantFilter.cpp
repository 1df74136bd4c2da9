/*
 * Decides what the bulldozer may pick. IsOccupantTypeIncluded is the broad test by type;
 * IsOccupantIncluded narrows it with the occupant's own answer on removal and, for network pieces,
 * with the current view level.
 */
#include "VQM000App/City/cVQMDemolishableOccupantFilter.h"

#include "HBFrame/Jaxell/Objects/cJXAutoRefCount.h"
#include "VQM000App/CityView/Window/cIVQMView3DWin.h"
#include "VQMLib/Occupants/cIVQMOccupant.h"
#include "VQMLib/Occupants/cIVQMPropOccupant.h"
#include "VQMLib/Windows/WLAccessors.h"
#include "VQMNetworks/Pieces/cIVQMNetworkOccupant.h"

bool cVQMDemolishableOccupantFilter::IsOccupantTypeIncluded(uint32 type)
{
    return type == cIVQMOccupant::kTypeBuilding || type == cIVQMOccupant::kTypePowerPole ||
           type == cIVQMOccupant::kTypeFlora || type == cIVQMOccupant::kTypeNetwork ||
           type == cIVQMOccupant::kTypeProp;
}

bool cVQMDemolishableOccupantFilter::IsOccupantIncluded(cIVQMOccupant* occupant)
{
    if (!occupant)
        return false;
    const uint32 type = occupant->GetType();
    // Props are decided here by prop type alone, without asking CanRemove, so most props are
    // refused although the type test admits them.
    if (type == cIVQMOccupant::kTypeProp)
        return IsSignpost(occupant);
    if (!IsOccupantTypeIncluded(type) || !occupant->CanRemove(kPlayerRemoval))
        return false;
    return type != cIVQMOccupant::kTypeNetwork || IsPickableNetworkPiece(occupant);
}

bool cVQMDemolishableOccupantFilter::IsSignpost(cIVQMOccupant* occupant)
{
    cJXAutoRefCount<cIVQMPropOccupant> prop;
    return occupant->QueryInterface(cIVQMPropOccupant::kIID, prop.AsPPVoidParam()) && prop &&
           prop->GetPropType() == kSignpostPropType;
}

bool cVQMDemolishableOccupantFilter::IsPickableNetworkPiece(cIVQMOccupant* occupant)
{
    cIVQMView3DWin* view = WL::spView3D;
    // Without a 3D view, or at another level, a network piece passes; at level 3 a piece with any
    // surface flag is refused.
    if (!view || view->GetCurrentViewLevel() != kUndergroundViewLevel)
        return true;
    cJXAutoRefCount<cIVQMNetworkOccupant> piece;
    return occupant->QueryInterface(cIVQMNetworkOccupant::kIID, piece.AsPPVoidParam()) && piece &&
           !piece->HasAnyNetworkFlag(kSurfaceNetworkMask);
}
