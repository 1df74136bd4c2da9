/*
 * Accepts an occupant only if it is a prop, stands on the lot's ground and carries the wanted
 * property.
 */
#include "VQMSim/Ports/cVQMLotPropFilter.h"

#include "VQMLib/Occupants/cIVQMOccupant.h"
#include "VQMLib/Properties/cIKZPropertyHolder.h"

cVQMLotPropFilter::cVQMLotPropFilter(cIVQMLot* lot, uint32 property) : mProperty(property)
{
    mGround.SetLot(lot);
}

bool cVQMLotPropFilter::IsOccupantIncluded(cIVQMOccupant* occupant)
{
    if (!occupant || occupant->GetType() != cIVQMOccupant::kTypeProp)
        return false;
    if (!mGround.Holds(occupant))
        return false;
    const cIKZPropertyHolder* holder = occupant->AsPropertyHolder();
    // Property 0 accepts any prop on the ground.
    return mProperty == 0 || (holder && holder->HasProperty(mProperty));
}
