/*
 * Lets an occupant through only if its obstacle property can be read and is true; a null occupant
 * is left out.
 */
#include "VQMAutomata/Aircraft/cVQMBuildingPropFilter.h"

#include "VQMLib/Occupants/cIVQMOccupant.h"
#include "VQMLib/Properties/cKZPropertyHelp.h"

bool cVQMBuildingPropFilter::IsOccupantIncluded(cIVQMOccupant* occupant)
{
    const cIKZPropertyHolder* holder = occupant ? occupant->AsPropertyHolder() : nullptr;
    bool obstacle = false;
    return holder && cKZPropertyHelp::GetPropertyValue(holder, kPropAircraftObstacle, obstacle) && obstacle;
}
