/*
 * Implements the calls of an automata controller with fixed answers, so that a test overrides only
 * those it cares about. Setters drop their arguments and the matching getters keep giving the
 * empty value, so nothing set on it can be read back. The base class brings the reference count.
 */
#pragma once
#include "HBFrame/Jaxell/Objects/cJXCountedInterface.h"
#include "HBFrame/Jaxell/Text/cJXString.h"
#include "VQMAutomata/Controllers/cIVQMAutomataController.h"

// A counted controller that does nothing and answers with empty values;
// tests derive from it and override what they watch.
class cNullVQMAutomataController : public cJXCountedInterface<cIVQMAutomataController>
{
public:
    bool Init() override { return true; }
    bool Shutdown() override { return true; }
    uint32 GetControllerType() const override { return 0; }
    cIVQMOccupant* GetOccupant() override { return nullptr; }
    // Returns a reference to a member, valid only as long as the controller lives.
    const cJXString& GetTemplateName() const override { return mNullName; }
    const tControllerTemplate* GetTemplate() const override { return nullptr; }
    float GetRadius() const override { return 0.0f; }
    bool IsActive() const override { return false; }
    // Writes nothing, like the other calls with output pointers here; callers see whatever their
    // arrays held before.
    void GetPosition(float*) override {}
    bool CheckFlag(tControllerFlag) const override { return false; }
    void SetFlag(tControllerFlag, bool) override {}
    void SetOccupant(cIVQMOccupant*) override {}
    void SetTemplate(const tControllerTemplate*) override {}
    void SetAutomataGroups(const std::vector<uint32>&) override {}
    void SetPosition(const float*) override {}
    void Activate(bool) override {}
    void SetLifetime(float) override {}
    void GetOccupantBoundingBox(float*, float*) override {}
    void GetBoundingBox(float*, float*) override {}
    void GetLotFacingPoint(float*) override {}
    // Always outside the radius, and the second pointer is left unwritten, so no distance may be
    // read from it.
    bool IsPointWithinRadius(const float*, float*) override { return false; }
    void CheckTimeOfDay(const tControllerTime&, const tControllerTime&) override {}
    void CheckEffectTriggers() override {}
    void NotifySourceDataChanged() override {}
    void HandleViewChanged() override {}
    bool HandleStateTick(cIVQMAutomaton*, uint32, float) override { return false; }
    bool HandleEnterState(cIVQMAutomaton*, uint32) override { return false; }
    bool HandleExitState(cIVQMAutomaton*, uint32) override { return false; }
    bool HandleRemoveAutomaton(cIVQMAutomaton*) override { return false; }
    const tBehaviorTemplate* GetBehaviorTemplate(float, const cQ3DVector3&) override { return nullptr; }
    bool IsFull() const override { return false; }
    // The reference is writable: what a caller stores in the rectangle stays and comes back on the
    // next call, unlike values given to the setters.
    VQMRect<int>& TractRect() override { return mNullTractRect; }
    bool IsExpired() const override { return false; }
    // Ready to expire although IsExpired answers false, so code that waits for a controller to
    // finish is not held up by this one.
    bool ReadyToExpire() const override { return true; }
    bool IsTickable() const override { return false; }
    void DoAnimationTick(float, uint32, const tControllerTime&) override {}

private:
    cJXString mNullName;
    VQMRect<int> mNullTractRect;
};
