/*
 * Hands both forms of Dispatch to cVQMAutomataManager with their arguments unchanged, so that
 * class decides the result. The response, spawning and destination calls give fixed failure values
 * and touch none of their arguments.
 */
#include "VQMAutomata/cVQMTrafficAutomataManager.h"

// Routed dispatch and response automata come with the automata that answer
// them; until then nothing is dispatched and no request is kept.

cIVQMAutomaton* cVQMTrafficAutomataManager::Dispatch(uint32 group, const tDispatchLocation& from,
                                                     const tDispatchLocation& to, uint32 flags,
                                                     uint8 minRouteCells, const cHBPersistResourceKey& key,
                                                     uint8 priority)
{
    // The qualified name calls the base version directly; an unqualified call with these arguments
    // would come back to this function and recurse without end.
    return cVQMAutomataManager::Dispatch(group, from, to, flags, minRouteCells, key, priority);
}

cIVQMAutomaton* cVQMTrafficAutomataManager::Dispatch(cIVQMAutomaton* automaton, const tDispatchLocation& from,
                                                     const tDispatchLocation& to, uint32 flags,
                                                     uint8 minRouteCells)
{
    return cVQMAutomataManager::Dispatch(automaton, from, to, flags, minRouteCells);
}

bool cVQMTrafficAutomataManager::DispatchResponseAutomata(uint32, cIVQMOccupant*, uint32, bool, uint8, uint32)
{
    return false;
}

cVQMTrafficAutomaton* cVQMTrafficAutomataManager::SpawnOccupantAutomaton(cIVQMNetworkOccupant*, int, uint32,
                                                                         uint32, bool, uint32)
{
    // Null whatever the arguments, so the result cannot be used without a test.
    return nullptr;
}

bool cVQMTrafficAutomataManager::UpdateResponseList(float)
{
    return false;
}

bool cVQMTrafficAutomataManager::GetDispatchDestinationPoint(cVQMTrafficAutomaton*, cQ3DVector3&)
{
    // The vector is not written, so after false it still holds what the caller put there.
    return false;
}
