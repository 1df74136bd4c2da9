#pragma once
#include "HBFrame/Jaxell/cIHBUnknown.h"

class cIVQMAutomaton;
class cIVQMOccupant;
struct cQ3DVector3;
struct tBehaviorTemplate;

// A scripted agent attached to an occupant or placed at a point, steering
// the automata that come near it or that it makes. Only what its users call
// so far is declared, in slot order; the controllers add the rest between.
class cIVQMAutomataController : public cIHBUnknown
{
public:
    static constexpr uint32 kIID = 0x6A1857F8;

    enum tControllerFlag : uint32
    {
        kControllerActive = 0x1,
        kControllerEnabled = 0x2,
        kControllerOnScreen = 0x4,
        kControllerTransient = 0x8,
        kControllerUseLotFacing = 0x10,
        kControllerUseLotCenter = 0x20,
        kControllerIgnoreLot = 0x40,
        kControllerFollowRoads = 0x80,
        kControllerDestroyAutomata = 0x100,
        kControllerPersistOffscreen = 0x200,
        kControllerWaitingForDelay = 0x400,
    };

    // The occupant the controller is attached to, or null; no reference
    // added.
    virtual cIVQMOccupant* GetOccupant() = 0;
    // The controller's position, three floats.
    virtual void GetPosition(float* position) = 0;
    virtual bool CheckFlag(tControllerFlag flag) const = 0;
    // Switches the controller on or off.
    virtual void Activate(bool active) = 0;
    // The controller's say on a state it owns; true when it handled the tick.
    virtual bool HandleStateTick(cIVQMAutomaton* automaton, uint32 state, float dt) = 0;
    virtual bool HandleEnterState(cIVQMAutomaton* automaton, uint32 state) = 0;
    virtual bool HandleExitState(cIVQMAutomaton* automaton, uint32 state) = 0;
    // The behaviour an automaton at that distance and point takes, or null;
    // the controller keeps it.
    virtual const tBehaviorTemplate* GetBehaviorTemplate(float distance, const cQ3DVector3& point) = 0;

protected:
    ~cIVQMAutomataController() override = default;
};
