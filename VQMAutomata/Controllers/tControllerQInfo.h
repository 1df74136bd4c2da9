#pragma once
#include "HBFrame/Jaxell/Types/JXTypes.h"
#include "Q3DLib/cQ3DVector3.h"

#include <list>

class cIVQMAutomaton;
class cIVQMOccupant;

// The queue point beside an occupant's lot where automata line up, with the
// automata queued there, each holding a reference.
struct tControllerQInfo
{
    tControllerQInfo() = default;
    tControllerQInfo(const tControllerQInfo&) = delete;
    tControllerQInfo& operator=(const tControllerQInfo&) = delete;
    ~tControllerQInfo();

    // Places the point on the first side of the lot that has a network tile
    // beside it; nothing when the point is already valid.
    void InitQueuePoint(cIVQMOccupant* occupant);
    // Releases every queued automaton.
    void Clear();
    // Appends the automaton behind the last one, which becomes its leader;
    // nothing when it is already queued.
    void AddToQueue(cIVQMAutomaton* automaton);
    // The automaton behind follows the one in front; nothing when the
    // automaton is not queued.
    void RemoveFromQueue(cIVQMAutomaton* automaton);

    std::list<cIVQMAutomaton*> queue;
    // The queue's length as read from a saved record; 0 after Clear.
    uint32 count = 0;
    cQ3DVector3 point;
    // Unit vector along the lot side the point lies on.
    cQ3DVector3 direction;
    bool valid = false;
};
