/*
 * Tells vehicles and pedestrians from other automata by their occupant's type; null, or an
 * automaton without an occupant, is neither.
 */
#include "VQMAutomata/cVQMTrafficAutomataManager.h"

#include "VQMAutomata/cIVQMAutomaton.h"
#include "VQMLib/Occupants/cIVQMOccupant.h"

bool cVQMTrafficAutomataManager::IsTrafficAutomaton(cIVQMAutomaton* automaton) const
{
    if (!automaton || !automaton->AsOccupant())
        return false;
    const uint32 type = automaton->AsOccupant()->GetType();
    return type == kVehicleOccupantType || type == kPedestrianOccupantType;
}
