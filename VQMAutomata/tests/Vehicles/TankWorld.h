/*
 * Provides a cVQMTank that needs no game resources and whose inner state tests can set and read.
 * The tank names its turret and barrel through exemplar properties in its constructor, and
 * MakeModelInstance answers those keys with models that record their orientation. BarrelEffects
 * hands out a recording register in place of a real one, so a shot can be followed from the tank
 * to the fake effect it starts. The accessors cast back to the recording types, which works
 * because the tank gets its models and effects from these overrides.
 */
#pragma once
#include "Q3DLib/cQ3DBoundingBox.h"
#include "VQMAutomata/States/tAutomataStatePlayerDrive.h"
#include "VQMAutomata/Vehicles/cVQMTank.h"
#include "VQMAutomata/tests/Fixtures/BoxedAutomaton.h"
#include "VQMLib/Properties/cKZPropertyHelp.h"
#include "VQMLib/tests/Occupants/FakeVisualEffects.h"

#include <map>
#include <memory>
#include <string>
#include <vector>

// A model that notes the orientations it is given.
class cOrientedModel : public cBoxedModelInstance
{
public:
    using cBoxedModelInstance::cBoxedModelInstance;
    using cBoxedModelInstance::SetOrientation;
    // Notes the vectors before passing them on, so they are recorded even if the base refuses
    // them. The using declaration above keeps the base's other overloads from being hidden.
    bool SetOrientation(const cQ3DVector3& direction, const cQ3DVector3& up) override
    {
        mForward = direction;
        mUp = up;
        return cBoxedModelInstance::SetOrientation(direction, up);
    }

    cQ3DVector3 mForward;
    cQ3DVector3 mUp;
};

// The register of the tank's barrel effects: every effect it adds is a new
// fake effect; updates are noted with the speed they carry.
class cTankRegEffects : public cVQMModelRegEffects
{
public:
    // The register owns the fake, and the returned pointer is good for as long as the register
    // lives. Growth of the vector moves the unique_ptr and not the effect itself.
    cIVQMVisualEffect* AddRegEffect(const cJXString& point, const cJXString& name) override
    {
        mAdded.push_back(std::string(point.ToChar()) + " " + name.ToChar());
        mEffects.push_back(std::make_unique<cFakeVisualEffect>(name.ToChar()));
        return mEffects.back().get();
    }
    // The second vector is dropped, so a test can check where a shot came from and how fast, but
    // not its direction.
    bool Update(const cQ3DVector3& position, const cQ3DVector3&, float speed) override
    {
        mFiredFrom.push_back(position);
        mFiredSpeeds.push_back(speed);
        return true;
    }

    std::vector<std::string> mAdded;
    // The fakes count references without freeing themselves.
    std::vector<std::unique_ptr<cFakeVisualEffect>> mEffects;
    std::vector<cQ3DVector3> mFiredFrom;
    std::vector<float> mFiredSpeeds;
};

// A tank with a hull model and, from its exemplar, a turret and a barrel
// model; keys it was not given do not exist.
class cTestTank : public cVQMTank
{
public:
    static constexpr uint32 kModelType = 0x5AD0E817;
    static constexpr uint32 kModelGroup = 0x7A;
    static constexpr uint32 kHull = 0x100;
    static constexpr uint32 kTurret = 0x200;
    static constexpr uint32 kBarrel = 0x300;
    // A turret an exemplar may name instead.
    static constexpr uint32 kOtherTurret = 0x400;
    // The exemplar's keys of auxiliary models 1 and 2.
    static constexpr uint32 kPropAuxiliaryModel1 = 0x09C80417;
    static constexpr uint32 kPropAuxiliaryModel2 = 0xC9E69AF6;

    explicit cTestTank(cVQMTrafficAutomataManager* manager = nullptr)
        : cVQMTank(manager, {kModelType, kModelGroup, kHull})
    {
        // The names are set in the constructor so that they are there before Init looks for
        // auxiliary models.
        NameAuxiliaryModels(kTurret, kBarrel);
    }

    // May be called again to replace the names, as is needed after a record has been read over
    // them. Each value is a key in the order type, group, instance.
    void NameAuxiliaryModels(uint32 turret, uint32 barrel)
    {
        cKZPropertyHelp::SetPropertyValue(AsPropertyHolder(), kPropAuxiliaryModel1,
                                          std::vector<uint32>{kModelType, kModelGroup, turret});
        cKZPropertyHelp::SetPropertyValue(AsPropertyHolder(), kPropAuxiliaryModel2,
                                          std::vector<uint32>{kModelType, kModelGroup, barrel});
    }
    // An unknown key returns false and leaves the output untouched. Otherwise the new model gets
    // one reference that passes to the caller, who has to release it.
    bool MakeModelInstance(const cHBPersistResourceKey& key, cIQ3DModelInstanceAnimated** out) override
    {
        if (key.type != kModelType || key.group != kModelGroup ||
            (key.instance != kHull && key.instance != kTurret && key.instance != kBarrel &&
             key.instance != kOtherTurret))
            return false;
        *out = new cOrientedModel({{-1.0f, 0.0f, -2.0f}, {1.0f, 2.0f, 2.0f}});
        (*out)->AddRef();
        return true;
    }
    cVQMModelRegEffects& BarrelEffects() override { return mEffects; }

    void Place(const cQ3DVector3& point) { mPosition = point; }
    void Face(const cQ3DVector3& heading) { mOrientation = heading; }
    void SetRadius(float radius) { mfRadius = radius; }
    // Metres per millisecond, at once.
    void HoldSpeed(float speed) { mSpeedTween = {speed, speed, 0.0f, 0.0f}; }
    void SetTurretAngle(float angle) { mfTurretAngle = angle; }
    void SetBarrelAngle(float angle) { mfBarrelAngle = angle; }
    void SetDisabled(bool disabled) { SetAutomataFlag(kFlagDisabled, disabled); }
    const cQ3DVector3& Heading() const { return mOrientation; }
    const cQ3DVector3& Position() const { return mPosition; }
    size_t ModelCount() const { return mModels.size(); }
    // The index is not checked and must be below ModelCount.
    cIQ3DModelInstanceAnimated* ModelAt(size_t index) const { return mModels[index]; }
    tAutomataStatePlayerDrive* Drive()
    {
        // Looks at the current state on every call, so the result should not be kept across a
        // change of state.
        return tAutomataState::As<tAutomataStatePlayerDrive>(GetState(), tAutomataState::kTypePlayerDrive);
    }
    // Valid while the turret comes from MakeModelInstance, which creates nothing but
    // cOrientedModel. A null turret stays null.
    cOrientedModel* Turret() const { return static_cast<cOrientedModel*>(GetTurretModel()); }
    cOrientedModel* Barrel() const { return static_cast<cOrientedModel*>(GetBarrelModel()); }
    cIQ3DModelInstanceAnimated* TurretGhost() const { return mTurret.ghost.GetModel(); }
    cIQ3DModelInstanceAnimated* BarrelGhost() const { return mBarrel.ghost.GetModel(); }
    // The same holds for the effects, which AddRegEffect creates as fakes.
    cFakeVisualEffect* Shot() const { return static_cast<cFakeVisualEffect*>(mpShotEffect.operator->()); }
    static void ResetSoundTimers()
    {
        // Both timers are static, so they outlive any one tank and carry over between tests.
        sfTimeSinceLastTurretSoundEvent = 0.0f;
        sfTimeSinceLastBarrelSoundEvent = 0.0f;
    }

    // As a member of the derived class it is destroyed before the cVQMTank part, so the base
    // destructor can no longer use the register or its fakes.
    cTankRegEffects mEffects;

protected:
    ~cTestTank() override = default;
};
