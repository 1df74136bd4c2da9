#pragma once
#include "HBFrame/Jaxell/Objects/cIHBUnknown.h"
#include "Q3DLib/cQ3DAnimInfo.h"
#include "VQM000App/City/cIVQMDispatchManager.h"

struct cHBPersistResourceKey;
struct cQ3DTransform;
struct cQ3DVector3;
struct tAutomataState;
struct tBehaviorTemplate;
class cIHBMessageTarget2;
class cIVQMAutomataController;
class cIVQMOccupant;
class cIVQMVisualEffect;
class cJXString;
class cVQMOccupantGroupTemplate;

// One automaton of the city's automata managers: anything that moves by
// itself, a car, a pedestrian, a worker. Positions in metres, times in
// milliseconds, speeds in metres per millisecond.
class cIVQMAutomaton : public cIHBUnknown
{
public:
    static constexpr uint32 kIID = 0xA9B40F05;

    // What the callback message (type kMsgCallback) reports in its data word 2.
    enum tAutomataEvent : uint32
    {
        kEventTicked = 0,
        kEventAnimationEnded = 1,
        kEventRemoved = 2,
        kEventRemovedAtOnce = 3,
        kEventReachedDestination = 4,
        kEventReachedRouteDestination = 5,
        kEventDispatched = 6,
        kEventDispatchStateChanged = 7,
        kEventMoved = 9,
        kEventStateEntered = 12,
        kEventStateLeft = 13,
        kEventDriveCommandPressed = 14,
        kEventDriveCommandReleased = 15,
    };

    // The player-drive keys' commands; their meaning is the driven vehicle's.
    enum ePlayerDriveCommand : uint32
    {
        kDriveCommandCount = 13,
        kDriveCommandNone = 13,
    };

    static constexpr uint32 kMsgCallback = 0x09D92FC3;

    virtual bool Init() = 0;
    virtual bool Shutdown() = 0;
    virtual const cIVQMOccupant* AsOccupant() const = 0;
    virtual cIVQMOccupant* AsOccupant() = 0;
    virtual void GetPosition(float* position) = 0;
    virtual void SetPosition(const float* position) = 0;
    virtual void SetVisible(bool visible) = 0;
    // A component below 0 means no destination.
    virtual void SetDestination(const float* destination) = 0;
    virtual void GetDestination(float* destination) = 0;
    // False without models.
    virtual bool GetTransform(cQ3DTransform& transform) = 0;
    // Marks the automaton for removal, fading out unless immediate.
    virtual bool Remove(bool immediate) = 0;
    // A direction vector of three floats.
    virtual void SetOrientation(const float* direction) = 0;
    virtual void GetOrientation(float* direction) = 0;
    // The one place an automaton changes place; either may be null.
    virtual void MoveTo(const float* position, const float* direction) = 0;
    virtual float GetRadius() const = 0;
    virtual bool GetDisabled() const = 0;

    virtual bool PlayAnim(const cHBPersistResourceKey& key) = 0;
    virtual bool PlayAnim(uint32 offset) = 0;
    virtual bool PlayAnimByName(const cJXString& name) = 0;
    virtual bool AttachAnim(const cHBPersistResourceKey& key, cQ3DAnimInfo::ePlayMode playMode, bool handled,
                            float timeoutMs) = 0;

    virtual uint16 GetCallNumber() const = 0;
    virtual void SetCallNumber(uint16 number) = 0;
    virtual void SetDispatchState(cIVQMDispatchManager::tDispatchState state) = 0;
    virtual cIVQMDispatchManager::tDispatchState GetDispatchState() const = 0;
    virtual uint32 GetDispatchInfoID() const = 0;
    virtual void SetDispatchInfoID(uint32 id) = 0;
    virtual bool ReturnToSourceOccupant() = 0;

    // Flag 2 keeps the automaton moving on its own.
    virtual void SetAutomataFlag(uint32 flag, bool on) = 0;
    // True when any of the bits is set.
    virtual bool CheckAutomataFlag(uint32 bits) const = 0;

    virtual float GetOpacity() const = 0;
    virtual void SetOpacity(float target, float seconds) = 0;
    virtual float GetCurrentSpeed() const = 0;
    virtual float GetDefaultSpeed() const = 0;
    // Eases to the speed over the seconds.
    virtual void SetSpeed(float speed, float seconds) = 0;
    virtual float GetMaxSpeed() const = 0;
    virtual float GetActualSpeed() const = 0;

    // Each target is held once, with a reference.
    virtual bool AddCallback(cIHBMessageTarget2* target) = 0;
    virtual bool RemoveCallback(cIHBMessageTarget2* target) = 0;

    virtual cIVQMVisualEffect* AddRegEffect(const cJXString& regPoint, const cJXString& effectName) = 0;
    virtual cIVQMVisualEffect* FindRegEffect(const cJXString& regPoint) = 0;
    virtual bool RemoveRegEffect(const cJXString& regPoint) = 0;
    virtual bool StartNamedEffects(const cJXString& name, int transition, bool flag) = 0;
    virtual bool StopNamedEffects(const cJXString& name, int transition) = 0;
    virtual bool ToggleNamedEffects(const cJXString& name, int transition, bool flag) = 0;
    virtual bool RecreateNamedEffects(const cJXString& name, int transition, bool flag) = 0;

    virtual cIVQMAutomaton* GetLeader() const = 0;
    virtual void SetLeader(cIVQMAutomaton* leader) = 0;
    virtual cIVQMAutomaton* FindDrivingAutomaton() = 0;

    // The behaviour-state stack; timeouts in milliseconds, 0 or less for
    // none.
    virtual bool SetState(uint32 type, cIVQMAutomataController* controller, float timeoutMs, bool final,
                          uint32 anim, uint32 sfx, const tBehaviorTemplate* behavior) = 0;
    virtual bool PushState(uint32 type, cIVQMAutomataController* controller, float timeoutMs, bool final,
                           uint32 anim, uint32 sfx, const tBehaviorTemplate* behavior) = 0;
    virtual bool PopState() = 0;
    virtual bool SetBehavior(const tBehaviorTemplate* behavior, cIVQMAutomataController* controller) = 0;
    virtual bool PushBehavior(const tBehaviorTemplate* behavior, cIVQMAutomataController* controller) = 0;
    virtual tAutomataState* GetState() = 0;
    virtual tAutomataState* FindState(uint32 type) = 0;
    virtual tAutomataState* PrevState(tAutomataState* state) = 0;
    // The top state's type, 0 when the stack is empty.
    virtual uint32 GetBehavior() = 0;
    virtual bool HandlePlayerDriveCommand(ePlayerDriveCommand command, bool pressed) = 0;

    virtual bool StartSFX(uint32 soundID) = 0;
    virtual bool StopSFX(uint32 soundID) = 0;
    virtual uint8 GetPriority() const = 0;
    virtual void SetPriority(uint8 priority) = 0;
    virtual bool HandleCollision(cIVQMAutomaton* other, const cQ3DVector3& point) = 0;
    // The rear end: position − heading × radius.
    virtual void GetCollidePosition(cQ3DVector3& position) = 0;
    // Null when the automaton has no group or the city no script system.
    virtual cVQMOccupantGroupTemplate* GetAutomataGroup() const = 0;
    virtual bool RegisterInGameDataRegistry() = 0;
    virtual bool UnregisterInGameDataRegistry() = 0;

protected:
    ~cIVQMAutomaton() override = default;
};
