#pragma once
#include "VQMAutomata/Scripts/tAutomataPlayerDriveParams.h"
#include "VQMAutomata/States/tAutomataStatePlayerDrive.h"
#include "VQMAutomata/TrafficEffects/cVQMTrafficEffectManager.h"
#include "VQMAutomata/tests/Fixtures/BoxedAutomaton.h"
#include "VQMAutomata/tests/Fixtures/GroupScriptSystem.h"
#include "VQMAutomata/tests/Vehicles/VehicleDriveCellWorld.h"
#include "VQMAutomata/tests/Vehicles/VehicleWorld.h"

#include <utility>
#include <vector>

// A vehicle the player drives: it notes each off-road step and may take
// only notes, and it opens the drive calls to the tests.
class cDrivenVehicle : public cTestVehicle
{
public:
    using cTestVehicle::cTestVehicle;

    bool DoPlayerDriveOffRoadTick(float dt, tAutomataStatePlayerDrive* state, float distance,
                                  tAutomataPlayerDriveParams* params, cIVQMNetworkOccupant* piece) override
    {
        mOffRoadSteps.emplace_back(dt, distance);
        return mbOnlyNoteSteps || cTestVehicle::DoPlayerDriveOffRoadTick(dt, state, distance, params, piece);
    }
    void GiveModel(const cQ3DBoundingBox& bounds)
    {
        mModels.emplace_back(new cBoxedModelInstance(bounds));
        UpdateBoundingBox();
    }
    tAutomataStatePlayerDrive* Drive()
    {
        return tAutomataState::As<tAutomataStatePlayerDrive>(GetState(), tAutomataState::kTypePlayerDrive);
    }
    const cQ3DVector3& Front() { return GetPathPos(); }
    void SetActualSpeed(float speed) { mfActualSpeed = speed; }
    using cVQMVehicle::ChangeLaneBySteering;
    using cVQMVehicle::ChangeLaneByTap;
    using cVQMVehicle::PlayerDriveGetNetwork;
    using cVQMVehicle::PlayerDriveUpdateSpeed;
    using cVQMVehicle::ResolveCollision;
    using cVQMVehicle::SteeredHeading;
    using cVQMVehicle::UpdateAfterDamage;

    // (substep ms, substep metres) of every off-road step.
    std::vector<std::pair<float, float>> mOffRoadSteps;
    bool mbOnlyNoteSteps = false;

protected:
    ~cDrivenVehicle() override = default;
};

// An automaton with a model that notes the vehicles that knock it.
class cKnockedAutomaton : public cBoxedAutomaton
{
public:
    using cBoxedAutomaton::cBoxedAutomaton;
    bool HandleCollision(cIVQMAutomaton* other, const cQ3DVector3& point) override
    {
        mKnocks.emplace_back(other, point);
        return true;
    }
    // Stands at the point facing the heading, at the speed, colliding.
    void Stand(const cQ3DVector3& point, const cQ3DVector3& heading, float speed)
    {
        const float place[3] = {point.x, point.y, point.z};
        const float facing[3] = {heading.x, heading.y, heading.z};
        MoveTo(place, facing);
        mfActualSpeed = speed;
        SetAutomataFlag(kFlagCollide, true);
    }
    std::vector<std::pair<cIVQMAutomaton*, cQ3DVector3>> mKnocks;
};

// Lends the automata it is given to every box walk.
class cDriveTestOccupants : public cDriveCellOccupants
{
public:
    bool LendOccupantsByBBox(IterateCallback fn, void* data, float const*, float const*,
                             cIVQMOccupantFilter*) override
    {
        for (cVQMAutomaton* automaton : mAutomata)
            if (!fn(automaton, data))
                return true;
        return true;
    }
    std::vector<cVQMAutomaton*> mAutomata;
};

// A driven vehicle of a group with drive tuning on the vehicle fixture's
// road, with lots, occupants and scripts; the pointers it sets are cleared
// again.
class VehicleDriveFixture : public VehicleFixture
{
protected:
    static constexpr uint32 kDrivenGroup = 0x7E57D001;

    void SetUp() override
    {
        VehicleFixture::SetUp();
        mParams.mMaxSpeed = 0.03f;
        mParams.mMinSpeed = -0.01f;
        mParams.mOffRoadSpeedModifier = 0.5f;
        mParams.mDecaySpeedPerSec = 0.01f;
        mParams.mRelativeDensity = 1.0f;
        mParams.mHitPoints = 100.0f;
        mParams.mGripPercentage = 1.0f;
        mParams.mMaxTurnAngle = 0.5f;
        mGroup.mpPlayerDriveParams = &mParams;
        mScripts.mGroups[kDrivenGroup] = &mGroup;
        mCity.mpAutomataScriptSystem = &mScripts;
        WL::spLotManager = &mLots;
        WL::spOccupantManager = &mOccupants;
    }
    void TearDown() override
    {
        // Accidents hold their wrecks, and a wreck's effects live in the
        // fixture: both go while the effects are still there.
        mManager.GetTrafficEffects()->Shutdown();
        WL::spLotManager = nullptr;
        WL::spOccupantManager = nullptr;
        WL::spDisasterLayer = nullptr;
        mCity.mpAutomataScriptSystem = nullptr;
        VehicleFixture::TearDown();
    }

    // Radius 4, standing at the point facing the heading, in the
    // player-drive state.
    cJXAutoRefCount<cDrivenVehicle> NewDriven(const cQ3DVector3& point, const cQ3DVector3& heading)
    {
        cJXAutoRefCount<cDrivenVehicle> vehicle(new cDrivenVehicle(&mManager));
        vehicle->SetSelfControlling(true);
        vehicle->SetRadius(4.0f);
        vehicle->SetAutomataGroup(&mGroup);
        vehicle->Place(point);
        vehicle->Face(heading);
        vehicle->PushState(tAutomataState::kTypePlayerDrive, nullptr, 0.0f, false, 0, 0, nullptr);
        return vehicle;
    }

    tAutomataPlayerDriveParams mParams;
    cVQMOccupantGroupTemplate mGroup{kDrivenGroup};
    cGroupScriptSystem mScripts;
    cDriveCellLots mLots;
    cDriveTestOccupants mOccupants;
};
