/*
 * Decides which occupants pass by what they are first and, failing that, by the water properties
 * they carry.
 */
#include "VQMNetworks/Pieces/cVQMWaterOccupantFilter.h"

#include "VQMLib/Occupants/VQMUndergroundOccupants.h"
#include "VQMLib/Occupants/cIVQMOccupant.h"
#include "VQMLib/Properties/cIKZPropertyHolder.h"
#include "VQMNetworks/Underground/VQMUndergroundViews.h"

bool cVQMWaterOccupantFilter::IsOccupantIncluded(cIVQMOccupant* occupant)
{
    if (!occupant)
        return false;
    // These pass without a look at their properties.
    if (nVQMUndergroundViews::AsSurfaceNetworkPiece(occupant) ||
        nVQMUndergroundViews::AnswersInterface(occupant, VQMUnderground::kIIDPipeConnection))
        return true;
    return IsPropertyHolderIncluded(occupant->AsPropertyHolder());
}

bool cVQMWaterOccupantFilter::IsPropertyHolderIncluded(cIKZPropertyHolder* holder)
{
    // The first two properties count by mere presence, whatever their value; the third must also
    // be true.
    return holder &&
           (holder->HasProperty(kWaterUserProperty) ||
            holder->HasProperty(VQMUnderground::kPlumbingLevelProperty) ||
            nVQMUndergroundViews::PropertyIsTrue(holder, VQMUnderground::kUndergroundPlumbingProperty));
}
