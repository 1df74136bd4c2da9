#pragma once
#include "HBFrame/Jaxell/Objects/cJXAutoRefCount.h"
#include "VQMAutomata/Controllers/cIVQMAutomataController.h"

class cIHBIStream;
class cIHBOStream;
class cIVQMAutomaton;
struct tBehaviorTemplate;

// One behaviour state of an automaton's stack. The stack owns it; the
// destructor is virtual so that deleting a record of any kind releases what
// it holds, whether or not it was shut down first.
struct tAutomataState
{
    static constexpr uint32 kTypeNone = 0;
    static constexpr uint32 kTypeRemove = 1;
    static constexpr uint32 kTypeIdle = 7;
    static constexpr uint32 kTypeRiotLeader = 8;
    static constexpr uint32 kTypeScripted = 10;
    static constexpr uint32 kTypeRandomWalk = 11;
    static constexpr uint32 kTypePlummet = 14;
    static constexpr uint32 kTypePlopJump = 15;
    static constexpr uint32 kTypePlayerDrive = 16;
    static constexpr uint32 kTypeBumped = 17;
    static constexpr uint32 kTypeMagnet = 18;
    static constexpr uint32 kTypeAttachAnim = 19;
    static constexpr uint32 kTypeCollide = 20;
    static constexpr uint32 kTypePullOver = 21;
    static constexpr uint32 kTypeChase = 52;

    tAutomataState() = default;
    tAutomataState(const tAutomataState&) = delete;
    tAutomataState& operator=(const tAutomataState&) = delete;
    virtual ~tAutomataState() = default;

    // Lets go of the controller and stops the state's sound.
    virtual void Shutdown(cIVQMAutomaton* automaton);
    // Version 3: the controller (none when transient), index, timeout,
    // final, sound, animation and saved flags; kinds append their fields.
    virtual bool Write(cIHBOStream& stream) const;
    // Versions up to 3; before 3 without saved flags. The template is not
    // saved and reads as none.
    virtual bool Read(cIHBIStream& stream);

    // The record as its kind when it is of that type, else null: a subclass
    // may make other records, and no tick reads a record of another kind.
    template <class tRecord> static tRecord* As(tAutomataState* state, uint32 wanted)
    {
        return state && state->type == wanted ? dynamic_cast<tRecord*>(state) : nullptr;
    }

    uint32 type = 0;
    cJXAutoRefCount<cIVQMAutomataController> controller;
    uint32 index = 0;
    // Milliseconds left; 0 or less: no time limit.
    float timeout = 0.0f;
    // Ending the state removes the automaton.
    bool final = false;
    uint32 sfx = 0;
    uint32 anim = 0;
    uint32 savedFlags = 0;
    // Not owned.
    const tBehaviorTemplate* behavior = nullptr;

    static constexpr uint16 kRecordVersion = 3;
    static constexpr uint16 kFirstVersionWithSavedFlags = 3;

protected:
    // The base record, then the kind's own fields.
    template <class tKind> static bool WriteKind(const tKind& kind, cIHBOStream& stream);
    template <class tKind> static bool ReadKind(tKind& kind, cIHBIStream& stream);
};
