/*
 * Answers occupant queries with a choice by type: four types pass outright, a network piece passes
 * by its flag, and everything else, null included, fails.
 */
#include "VQMSim/Flora/cVQMFloraBlockingOccupantFilter.h"

#include "HBFrame/Jaxell/Objects/cJXAutoRefCount.h"
#include "VQMLib/Occupants/cIVQMOccupant.h"
#include "VQMNetworks/Pieces/cIVQMNetworkOccupant.h"
#include "VQMSim/Simulator/VQMSimNumbers.h"

bool cVQMFloraBlockingOccupantFilter::IsOccupantIncluded(cIVQMOccupant* occupant)
{
    if (!occupant)
        return false;
    switch (occupant->GetType())
    {
    case cIVQMOccupant::kTypeBuilding:
    case cIVQMOccupant::kTypeLandfill:
    case cIVQMOccupant::kTypeFlora:
    case cIVQMOccupant::kTypeProp:
        return true;
    case cIVQMOccupant::kTypeNetwork:
    {
        const auto piece = VQMSimNumbers::Face<cIVQMNetworkOccupant>(occupant);
        // One bit shared with kBlockingNetworks is enough to block. A network occupant that does
        // not offer the piece interface does not block.
        return piece && (piece->GetNetworkFlag() & kBlockingNetworks) != 0;
    }
    default:
        return false;
    }
}

bool cVQMFloraBlockingOccupantFilter::Write(cIHBOStream&) const
{
    return false;
}
