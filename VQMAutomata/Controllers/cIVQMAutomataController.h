#pragma once
#include "HBFrame/Jaxell/Objects/cIHBUnknown.h"
#include "VQMLib/Utility/VQMRect.h"

#include <vector>

class cIVQMAutomaton;
class cIVQMOccupant;
class cJXString;
struct cQ3DVector3;
struct tBehaviorTemplate;
struct tControllerTemplate;
struct tControllerTime;

// A scripted agent attached to an occupant or placed at a point, steering
// the automata that come near it or that it makes. Positions in metres,
// times of the tick in milliseconds, lifetimes in seconds.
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
        kControllerFollowRail = 0x800,
        kControllerGroundOnly = 0x1000,
    };

    // The manager's two phases, after creating and before releasing it.
    virtual bool Init() = 0;
    virtual bool Shutdown() = 0;
    // The class ID of the kind: attractor or generator.
    virtual uint32 GetControllerType() const = 0;
    // The occupant the controller is attached to, or null; no reference
    // added.
    virtual cIVQMOccupant* GetOccupant() = 0;
    // The template's name, or the name read from a saved record until a
    // template is set.
    virtual const cJXString& GetTemplateName() const = 0;
    // Null until set; the script system keeps it.
    virtual const tControllerTemplate* GetTemplate() const = 0;
    // 0 without a template.
    virtual float GetRadius() const = 0;
    // Switched on, enabled, on screen and not waiting for its start delay.
    virtual bool IsActive() const = 0;
    // The controller's position, three floats.
    virtual void GetPosition(float* position) = 0;
    // True when any of the bits is set.
    virtual bool CheckFlag(tControllerFlag flag) const = 0;
    virtual void SetFlag(tControllerFlag flag, bool on) = 0;
    // Holds a reference on the occupant; null detaches it.
    virtual void SetOccupant(cIVQMOccupant* occupant) = 0;
    // Takes the template's lifetime and flags; the template is not owned.
    virtual void SetTemplate(const tControllerTemplate* controllerTemplate) = 0;
    virtual void SetAutomataGroups(const std::vector<uint32>& groups) = 0;
    virtual void SetPosition(const float* position) = 0;
    // Switches the controller on or off.
    virtual void Activate(bool active) = 0;
    // Seconds of active time before it expires; 0 for no limit.
    virtual void SetLifetime(float seconds) = 0;
    // The occupant's box with its lot's cells, or the position alone.
    virtual void GetOccupantBoundingBox(float* min, float* max) = 0;
    // The occupant's box grown by the radius, inside the city.
    virtual void GetBoundingBox(float* min, float* max) = 0;
    // One metre outside the middle of the lot's front side.
    virtual void GetLotFacingPoint(float* point) = 0;
    // Whether the point is in reach; distance, when not null, receives how
    // far the point is from the controller's edge.
    virtual bool IsPointWithinRadius(const float* point, float* distance) = 0;
    virtual void CheckTimeOfDay(const tControllerTime& now, const tControllerTime& elapsed) = 0;
    // Follows the global effect triggers the template names.
    virtual void CheckEffectTriggers() = 0;
    // The scripts were read again: the template's settings apply afresh.
    virtual void NotifySourceDataChanged() = 0;
    // Works out again whether the controller is on screen.
    virtual void HandleViewChanged() = 0;
    // The controller's say on a state it owns; true when it handled the tick.
    virtual bool HandleStateTick(cIVQMAutomaton* automaton, uint32 state, float dt) = 0;
    virtual bool HandleEnterState(cIVQMAutomaton* automaton, uint32 state) = 0;
    virtual bool HandleExitState(cIVQMAutomaton* automaton, uint32 state) = 0;
    // The automaton is leaving the city: the controller lets go of it.
    virtual bool HandleRemoveAutomaton(cIVQMAutomaton* automaton) = 0;
    // The behaviour an automaton at that distance and point takes, or null;
    // the controller keeps it.
    virtual const tBehaviorTemplate* GetBehaviorTemplate(float distance, const cQ3DVector3& point) = 0;
    // The template's maximum count of automata is reached.
    virtual bool IsFull() const = 0;
    // The controller grid's cells this controller is listed in.
    virtual VQMRect<int>& TractRect() = 0;
    virtual bool IsExpired() const = 0;
    virtual bool ReadyToExpire() const = 0;
    virtual bool IsTickable() const = 0;
    virtual void DoAnimationTick(float milliseconds, uint32 tick, const tControllerTime& elapsed) = 0;

protected:
    ~cIVQMAutomataController() override = default;
};
