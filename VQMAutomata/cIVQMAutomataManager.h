#pragma once
#include "HBFrame/Jaxell/cIHBUnknown.h"

class cIHBMessageTarget2;
class cIVQMAutomaton;
struct cQ3DVector3;
struct cHBPersistResourceKey;
struct tDispatchLocation;

// One of the city's automata managers: vehicles, pedestrians, aircraft or
// watercraft.
class cIVQMAutomataManager : public cIHBUnknown
{
public:
    static constexpr uint32 kIID = 0x098F9BF4;

    // One catalogued automaton exemplar.
    struct tExemplarData;

    // The city's two phases, after creating and before releasing it.
    virtual bool Init() = 0;
    virtual bool Shutdown() = 0;
    // The player is driving a vehicle through the city view.
    virtual bool IsDrivingMode() = 0;
    // Creates an automaton of the group from the key's exemplar or model,
    // places it and adds it; the manager keeps its own reference. Null when
    // none could be made. The priority runs from 0 to 255.
    virtual cIVQMAutomaton* CreateAutomaton(uint32 group, const cQ3DVector3& position, uint32 flags,
                                            const cHBPersistResourceKey& key, cIHBMessageTarget2* target,
                                            uint8 priority, const cQ3DVector3* direction) = 0;
    virtual bool RemoveAutomaton(cIVQMAutomaton* automaton, bool immediately) = 0;
    // Creates an automaton of the group (a random exemplar of the group when
    // the key is empty), sets the flags on it, adds it and routes it from
    // one place to the other; null when it cannot.
    virtual cIVQMAutomaton* Dispatch(uint32 group, const tDispatchLocation& from, const tDispatchLocation& to,
                                     uint32 flags, uint8 minRouteCells, const cHBPersistResourceKey& key,
                                     uint8 priority) = 0;
    // Routes an automaton again; an occupant location without an occupant
    // starts where it stands.
    virtual cIVQMAutomaton* Dispatch(cIVQMAutomaton* automaton, const tDispatchLocation& from,
                                     const tDispatchLocation& to, uint32 flags, uint8 minRouteCells) = 0;
    // Whether the manager makes automata of the group.
    virtual bool CanCreateGroup(uint32 group) const = 0;
};
