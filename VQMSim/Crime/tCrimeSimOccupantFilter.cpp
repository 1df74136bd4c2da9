/*
 * Admits an occupant only if it is a pedestrian and also belongs to the crime pedestrian group.
 */
#include "VQMSim/Crime/tCrimeSimOccupantFilter.h"

#include "VQMLib/Occupants/cIVQMOccupant.h"
#include "VQMSim/Crime/cVQMCrimeSimulator.h"

bool tCrimeSimOccupantFilter::IsOccupantIncluded(cIVQMOccupant* occupant)
{
    return occupant && occupant->GetType() == cIVQMOccupant::kTypePedestrian &&
           occupant->IsOccupantGroup(cVQMCrimeSimulator::kCrimePedestrianGroup);
}
