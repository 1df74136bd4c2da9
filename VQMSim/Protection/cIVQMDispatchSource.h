#pragma once
#include "HBFrame/Jaxell/Objects/cIHBUnknown.h"
#include "VQMLib/Utility/ilist.h"

struct cHBPersistResourceKey;
class cIVQMOccupant;
struct cQ3DVector3;

// A service whose units the dispatch manager can send: it knows its
// stations, which of their units are at home and which unit should go.
class cIVQMDispatchSource : public cIHBUnknown
{
public:
    static constexpr uint32 kIID = 0xC9C00435;

    // True for the source's own dispatch type only.
    virtual bool CanHandleDispatchType(uint32 type) const = 0;
    // False when no unit of the source could ever reach (x, z); otherwise
    // true, with limitReached telling whether every unit is already out.
    virtual bool CanDispatch(float x, float z, bool* limitReached) = 0;
    // The units over all stations.
    virtual uint32 GetMaxPossibleDispatchCount() = 0;
    // Fills the list with the source's stations, each with a reference the
    // caller gives back through the occupant manager; true when any.
    virtual bool GetStations(ilist<cIVQMOccupant*>& stations) = 0;
    // The station's units: bit i of the flags is set while unit i (call
    // number base + i) is at home. Any pointer may be null; false when the
    // station has no units.
    virtual bool GetDispatchesAtStation(cIVQMOccupant* station, uint32* availableFlags,
                                        uint32* baseCallNumber, uint32* unitCount) = 0;
    // Marks a unit of a station with a unit at home out and answers that
    // station (no reference added) with the unit's call number; null and 0
    // when none is at home.
    virtual cIVQMOccupant* DispatchFromNearestStation(float x, float z, uint32* callNumber) = 0;
    // Marks the unit with the call number out (0: the lowest at home) and
    // answers its call number.
    virtual bool DispatchFromStation(cIVQMOccupant* station, uint32* callNumber) = 0;
    // Marks the unit home again.
    virtual bool RevokeDispatchFromStation(cIVQMOccupant* station, uint32 callNumber) = 0;
    // What the automata managers need to make the unit: its automaton
    // group, its exemplar (empty: the manager chooses) and its flags.
    virtual bool GetDispatchAutomataProperties(const cIVQMOccupant* station, uint32& automataGroup,
                                               cHBPersistResourceKey& key, uint32& automatonFlags,
                                               const cQ3DVector3& destination) = 0;
};
