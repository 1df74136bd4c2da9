/*
 * Admits props whose property holder has the crime prop property, whatever its value; a null
 * occupant or one without a holder is refused.
 */
#include "VQMSim/Crime/tCrimePropOccupantFilter.h"

#include "VQMLib/Occupants/cIVQMOccupant.h"
#include "VQMLib/Properties/cIKZPropertyHolder.h"
#include "VQMSim/Crime/cVQMCrimeSimulator.h"

bool tCrimePropOccupantFilter::IsOccupantIncluded(cIVQMOccupant* occupant)
{
    if (!occupant || occupant->GetType() != cIVQMOccupant::kTypeProp)
        return false;
    cIKZPropertyHolder* holder = occupant->AsPropertyHolder();
    return holder && holder->GetProperty(cVQMCrimeSimulator::kPropCrimePropType) != nullptr;
}
