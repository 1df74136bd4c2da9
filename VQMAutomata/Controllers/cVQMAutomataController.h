#pragma once
#include "HBFrame/Jaxell/Objects/cIHBSerializable.h"
#include "HBFrame/Jaxell/Objects/cJXAutoRefCount.h"
#include "HBFrame/Jaxell/Text/cJXString.h"
#include "Q3DLib/cQ3DVector3.h"
#include "VQMAutomata/Automaton/cIVQMAutomaton.h"
#include "VQMAutomata/Controllers/cIVQMAutomataController.h"
#include "VQMAutomata/Scripts/cIVQMAutomataScriptSystem.h"
#include "VQMLib/Occupants/cIVQMOccupant.h"

#include <list>

class cIVQMAutomataControllerManager;
struct tControllerQInfo;

// The common base of attractors and generators: attachment to an occupant
// or a point, the template's schedule and lifetime, effect triggers,
// visibility, reach, behaviours with the queue at the occupant's lot, the
// controller's own sound and its saved record.
class cVQMAutomataController : public cIVQMAutomataController, public cIHBSerializable
{
public:
    static constexpr uint32 kCLSID = 0x4A18672B;
    static constexpr uint32 kAttractorType = 0x6A1628BA;
    static constexpr uint32 kGeneratorType = 0x4A1628C5;
    static constexpr uint16 kRecordVersion = 5;
    // The behaviour state of automata waiting at the queue point.
    static constexpr uint32 kQueueState = 4;
    // Ground-only controllers ignore points higher above the terrain.
    static constexpr float kGroundOnlyHeight = 5.0f;

    // A template of the kind with its defaults, named; null for a type that
    // is neither attractor nor generator. The caller owns it.
    static tControllerTemplate* CreateTemplateInstance(const cJXString& name, uint32 type);

    cVQMAutomataController();
    cVQMAutomataController(const cVQMAutomataController&) = delete;
    cVQMAutomataController& operator=(const cVQMAutomataController&) = delete;

    // Counts by hand: the last release goes through FinalRelease instead of deleting.
    // cIHBUnknown: one count for both interfaces.
    bool QueryInterface(uint32 iid, void** out) override;
    uint32 AddRef() override;
    uint32 Release() override;

    // cIVQMAutomataController, in slot order.
    bool Init() override;
    bool Shutdown() override;
    uint32 GetControllerType() const override = 0;
    cIVQMOccupant* GetOccupant() override;
    const cJXString& GetTemplateName() const override;
    const tControllerTemplate* GetTemplate() const override;
    float GetRadius() const override;
    bool IsActive() const override;
    void GetPosition(float* position) override;
    bool CheckFlag(tControllerFlag flag) const override;
    void SetFlag(tControllerFlag flag, bool on) override;
    void SetOccupant(cIVQMOccupant* occupant) override;
    void SetTemplate(const tControllerTemplate* controllerTemplate) override;
    void SetAutomataGroups(const std::vector<uint32>& groups) override = 0;
    void SetPosition(const float* position) override;
    void Activate(bool active) override;
    void SetLifetime(float seconds) override;
    void GetOccupantBoundingBox(float* min, float* max) override;
    void GetBoundingBox(float* min, float* max) override;
    void GetLotFacingPoint(float* point) override;
    bool IsPointWithinRadius(const float* point, float* distance) override;
    void CheckTimeOfDay(const tControllerTime& now, const tControllerTime& elapsed) override;
    void CheckEffectTriggers() override;
    void NotifySourceDataChanged() override;
    void HandleViewChanged() override;
    bool HandleStateTick(cIVQMAutomaton* automaton, uint32 state, float dt) override;
    bool HandleEnterState(cIVQMAutomaton* automaton, uint32 state) override;
    bool HandleExitState(cIVQMAutomaton* automaton, uint32 state) override;
    bool HandleRemoveAutomaton(cIVQMAutomaton* automaton) override;
    const tBehaviorTemplate* GetBehaviorTemplate(float distance, const cQ3DVector3& point) override;
    bool IsFull() const override;
    VQMRect<int>& TractRect() override;
    bool IsExpired() const override;
    bool ReadyToExpire() const override;
    bool IsTickable() const override;
    void DoAnimationTick(float milliseconds, uint32 tick, const tControllerTime& elapsed) override;

    // cIHBSerializable.
    bool Write(cIHBOStream& stream) const override;
    bool Read(cIHBIStream& stream) override;
    uint32 GetHBCLSID() const override;
    // At the last reference: shuts the controller down and deletes it.
    virtual void FinalRelease();

    uint32 GetControlledCount() const { return mControlledCount; }
    const std::list<cJXAutoRefCount<cIVQMAutomaton>>& GetControlledAutomata() const
    {
        return mControlledAutomata;
    }

protected:
    ~cVQMAutomataController() override;

    // Starts one of the template's sounds at the controller, or stops the
    // one playing.
    void PlaySFX(bool on);
    // Where the segment p-q first crosses a side of the occupant's box, in
    // x and z; false when it crosses none.
    bool GetBoundingBoxIntersection(const cQ3DVector3& p, const cQ3DVector3& q, cQ3DVector3& out);

    // The controlled automata hold a reference each.
    bool IsControlled(cIVQMAutomaton* automaton) const;
    void AddControlled(cIVQMAutomaton* automaton);
    bool RemoveControlled(cIVQMAutomaton* automaton);
    // Lets go of every controlled automaton, removing them from the city
    // first when asked.
    void ReleaseControlled(bool removeAutomata);

    // The city's controller manager, or null.
    static cIVQMAutomataControllerManager* GetControllerManager();
    // The occupant's queue point, made when asked; null without an occupant
    // or a manager that keeps queue points.
    tControllerQInfo* GetControllerQInfo(bool create);

    bool mbInitialized = false;
    cJXAutoRefCount<cIVQMOccupant> mpOccupant;
    const tControllerTemplate* mpTemplate = nullptr;
    cQ3DVector3 mPosition;
    uint32 mRefCount = 0;
    cJXString mTemplateName;
    uint32 mCurrentSoundID = 0;
    uint32 mFlags = kControllerEnabled;
    std::list<cJXAutoRefCount<cIVQMAutomaton>> mControlledAutomata;
    uint32 mControlledCount = 0;
    cJXAutoRefCount<cIVQMAutomataScriptSystem> mpScriptSystem;
    VQMRect<int> mTractRect;
    float mElapsedLifetime = 0.0f;
    float mLifetime = 0.0f;
    float mElapsedDelay = 0.0f;
    // The sound system's instance of the controller's sound.
    uint32 mSoundInstance;

private:
    // The plain fields of the saved record, in their order.
    template <class tSelf> static auto SavedFields(tSelf& self);

    void PositionAtLotCenter();
    void TickDelay(float seconds);
    void TickLifetime(float seconds);
    bool TriggersAllow(const std::vector<uint32>& triggers, bool all) const;
    bool QueueBehaviorFits(const tBehaviorTemplate& behavior, const cQ3DVector3& point);
    void SteerInQueue(cIVQMAutomaton* automaton, const tControllerQInfo& queue);
};
