/*
 * Implements the automaton interface with constant answers and no data members. Orders to move,
 * change state or start effects have no result, and getters do not reflect earlier setter calls.
 * Most queries that hand out an object give null, with FindDrivingAutomaton as the exception.
 * Lifetime is up to the derived class, as no reference counting is defined here.
 */
#pragma once
#include "Q3DLib/cQ3DVector3.h"
#include "VQMAutomata/Automaton/cIVQMAutomaton.h"

// An automaton that does nothing and answers with empty values; tests
// derive from it and override what they watch.
class cNullVQMAutomaton : public cIVQMAutomaton
{
public:
    // Refuses every interface id and does not write the output pointer, so callers have to go by
    // the return value. A test that needs another interface from the automaton overrides this.
    bool QueryInterface(uint32, void**) override { return false; }
    bool Init() override { return true; }
    bool Shutdown() override { return true; }
    // There is a const and a non-const form; a test that gives the automaton an occupant should
    // override both, or the answer depends on how it is called.
    const cIVQMOccupant* AsOccupant() const override { return nullptr; }
    cIVQMOccupant* AsOccupant() override { return nullptr; }
    // The array is not written, so a caller that reads it afterwards finds its own earlier
    // contents.
    void GetPosition(float*) override {}
    void SetPosition(const float*) override {}
    void SetVisible(bool) override {}
    void SetDestination(const float*) override {}
    void GetDestination(float*) override {}
    bool GetTransform(cQ3DTransform&) override { return false; }
    // Reports success without removing anything or giving up a reference.
    bool Remove(bool) override { return true; }
    void SetOrientation(const float*) override {}
    void GetOrientation(float*) override {}
    void MoveTo(const float*, const float*) override {}
    float GetRadius() const override { return 0.0f; }
    bool GetDisabled() const override { return false; }
    // The three play calls claim success while AttachAnim below answers false, so the two ways to
    // animate take different paths in the caller.
    bool PlayAnim(const cHBPersistResourceKey&) override { return true; }
    bool PlayAnim(uint32) override { return true; }
    bool PlayAnimByName(const cJXString&) override { return true; }
    bool AttachAnim(const cHBPersistResourceKey&, cQ3DAnimInfo::ePlayMode, bool, float) override
    {
        return false;
    }
    uint16 GetCallNumber() const override { return 0; }
    // The number is dropped: after SetCallNumber(5), GetCallNumber still answers 0. Dispatch state
    // and dispatch info id behave alike.
    void SetCallNumber(uint16) override {}
    void SetDispatchState(cIVQMDispatchManager::tDispatchState) override {}
    cIVQMDispatchManager::tDispatchState GetDispatchState() const override { return 0; }
    uint32 GetDispatchInfoID() const override { return 0; }
    void SetDispatchInfoID(uint32) override {}
    bool ReturnToSourceOccupant() override { return false; }
    void SetAutomataFlag(uint32, bool) override {}
    bool CheckAutomataFlag(uint32) const override { return false; }
    // Fully opaque rather than 0, so code that treats a transparent automaton as gone still sees
    // this one.
    float GetOpacity() const override { return 1.0f; }
    void SetOpacity(float, float) override {}
    // All four speeds are 0, whatever SetSpeed was given. Code that divides a distance by one of
    // them needs an override with a positive value.
    float GetCurrentSpeed() const override { return 0.0f; }
    float GetDefaultSpeed() const override { return 0.0f; }
    void SetSpeed(float, float) override {}
    float GetMaxSpeed() const override { return 0.0f; }
    float GetActualSpeed() const override { return 0.0f; }
    bool AddCallback(cIHBMessageTarget2*) override { return false; }
    bool RemoveCallback(cIHBMessageTarget2*) override { return false; }
    // Null for adding as well as finding, so the caller gets no effect to start or hold.
    cIVQMVisualEffect* AddRegEffect(const cJXString&, const cJXString&) override { return nullptr; }
    cIVQMVisualEffect* FindRegEffect(const cJXString&) override { return nullptr; }
    bool RemoveRegEffect(const cJXString&) override { return false; }
    bool StartNamedEffects(const cJXString&, int, bool) override { return false; }
    bool StopNamedEffects(const cJXString&, int) override { return false; }
    bool ToggleNamedEffects(const cJXString&, int, bool) override { return false; }
    bool RecreateNamedEffects(const cJXString&, int, bool) override { return false; }
    cIVQMAutomaton* GetLeader() const override { return nullptr; }
    void SetLeader(cIVQMAutomaton*) override {}
    // Answers the automaton itself, with no reference added, so a caller that goes on to the
    // driver lands on the same object and its overrides.
    cIVQMAutomaton* FindDrivingAutomaton() override { return this; }
    // Every state and behaviour change is refused, in line with GetState, which has no state to
    // show.
    bool SetState(uint32, cIVQMAutomataController*, float, bool, uint32, uint32,
                  const tBehaviorTemplate*) override
    {
        return false;
    }
    bool PushState(uint32, cIVQMAutomataController*, float, bool, uint32, uint32,
                   const tBehaviorTemplate*) override
    {
        return false;
    }
    bool PopState() override { return false; }
    bool SetBehavior(const tBehaviorTemplate*, cIVQMAutomataController*) override { return false; }
    bool PushBehavior(const tBehaviorTemplate*, cIVQMAutomataController*) override { return false; }
    // Null, as are FindState and PrevState, so a walk back through the states ends at once.
    tAutomataState* GetState() override { return nullptr; }
    tAutomataState* FindState(uint32) override { return nullptr; }
    tAutomataState* PrevState(tAutomataState*) override { return nullptr; }
    uint32 GetBehavior() override { return 0; }
    bool HandlePlayerDriveCommand(ePlayerDriveCommand, bool) override { return false; }
    bool StartSFX(uint32) override { return false; }
    bool StopSFX(uint32) override { return false; }
    uint8 GetPriority() const override { return 0; }
    void SetPriority(uint8) override {}
    // Claims the collision as handled, while GetCollidePosition leaves its vector unwritten.
    bool HandleCollision(cIVQMAutomaton*, const cQ3DVector3&) override { return true; }
    void GetCollidePosition(cQ3DVector3&) override {}
    cVQMOccupantGroupTemplate* GetAutomataGroup() const override { return nullptr; }
    bool RegisterInGameDataRegistry() override { return false; }
    bool UnregisterInGameDataRegistry() override { return false; }
};
