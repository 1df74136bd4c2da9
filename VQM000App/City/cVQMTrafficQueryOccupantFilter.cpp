/*
 * Accepts every building, and a network occupant when it belongs to at least one network type
 * other than pipe or power line.
 */
#include "VQM000App/City/cVQMTrafficQueryOccupantFilter.h"

#include "HBFrame/Jaxell/Objects/cJXAutoRefCount.h"
#include "VQMLib/Occupants/cIVQMOccupant.h"
#include "VQMNetworks/Pieces/cIVQMNetworkManager.h"
#include "VQMNetworks/Pieces/cIVQMNetworkOccupant.h"

bool cVQMTrafficQueryOccupantFilter::IsOccupantIncluded(cIVQMOccupant* occupant)
{
    if (!occupant)
        return false;
    const uint32 type = occupant->GetType();
    return type == cIVQMOccupant::kTypeBuilding ||
           (type == cIVQMOccupant::kTypeNetwork && CarriesTraffic(occupant));
}

bool cVQMTrafficQueryOccupantFilter::CarriesTraffic(cIVQMOccupant* occupant)
{
    // The counted pointer releases the queried interface on each way out.
    cJXAutoRefCount<cIVQMNetworkOccupant> piece;
    if (!occupant->QueryInterface(cIVQMNetworkOccupant::kIID, piece.AsPPVoidParam()) || !piece)
        return false;
    for (uint32 type = 0; type < cIVQMNetworkManager::kNetworkTypeCount; ++type)
    {
        // A utility type is skipped, not refused: a piece that is both road and power line still
        // passes on its road type.
        const bool utility = type == cIVQMNetworkManager::kPipe || type == cIVQMNetworkManager::kPowerLine;
        if (!utility && piece->IsOfType(cIVQMNetworkManager::eNetworkType(type)))
            return true;
    }
    return false;
}
