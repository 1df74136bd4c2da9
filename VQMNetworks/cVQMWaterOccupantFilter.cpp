/*
 * Selects surface transport pieces, pipe connections and holders of certain water and plumbing
 * properties.
 */
#include "VQMNetworks/cVQMWaterOccupantFilter.h"

#include "VQMLib/VQMUndergroundOccupants.h"
#include "VQMLib/cIKZPropertyHolder.h"
#include "VQMLib/cIVQMOccupant.h"
#include "VQMNetworks/VQMUndergroundViews.h"

bool cVQMWaterOccupantFilter::IsOccupantIncluded(cIVQMOccupant* occupant)
{
    if (!occupant)
        return false;
    // The returned piece carries a reference, which the temporary gives back once the condition
    // has been evaluated.
    if (nVQMUndergroundViews::AsSurfaceNetworkPiece(occupant) ||
        nVQMUndergroundViews::AnswersInterface(occupant, VQMUnderground::kIIDPipeConnection))
        return true;
    return IsPropertyHolderIncluded(occupant->AsPropertyHolder());
}

bool cVQMWaterOccupantFilter::IsPropertyHolderIncluded(cIKZPropertyHolder* holder)
{
    // For the first two properties presence is enough, whatever the value; the last must also be
    // true.
    return holder &&
           (holder->HasProperty(kWaterUserProperty) ||
            holder->HasProperty(VQMUnderground::kPlumbingLevelProperty) ||
            nVQMUndergroundViews::PropertyIsTrue(holder, VQMUnderground::kUndergroundPlumbingProperty));
}
