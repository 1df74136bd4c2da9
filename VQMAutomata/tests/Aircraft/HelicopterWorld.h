#pragma once
#include "VQMAutomata/Aircraft/cVQMHelicopter.h"
#include "VQMAutomata/States/tAutomataStatePlayerDrive.h"
#include "VQMAutomata/tests/Aircraft/AircraftManagerWorld.h"
#include "VQMAutomata/tests/Fixtures/GroupScriptSystem.h"
#include "VQMLib/tests/Occupants/FakeVisualEffects.h"
#include "VQMLib/tests/Utility/NullView3DWin.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <string>

// The register of a helicopter's own effects: every named effect starts,
// and each start is counted.
class cShotRegEffects : public cVQMModelRegEffects
{
public:
    bool StartNamedEffects(const cJXString& name, tTransitionType, bool) override
    {
        mStarted.push_back(name.ToChar());
        return true;
    }
    cIVQMVisualEffect* FindRegEffect(const cJXString& point) override
    {
        return std::string(point.ToChar()) == "fx_00_searchlight" ? mBeam.get() : nullptr;
    }
    std::vector<std::string> mStarted;
    // The fake counts references without freeing itself.
    std::unique_ptr<cFakeVisualEffect> mBeam = std::make_unique<cFakeVisualEffect>("searchlight");
};

// A helicopter whose flight and control records a test reads and sets.
class cTestHelicopter : public cVQMHelicopter
{
public:
    cTestHelicopter() : cVQMHelicopter(nullptr, {}) {}

    void Place(const cQ3DVector3& at) { SetPosition(&at.x); }
    cQ3DVector3 Position() const { return mPosition; }
    HELI_DATA& Flight() { return *mpFlight; }
    HELI_CONTROL& Control() { return *mpControl; }
    cVQMModelRegEffects& RegEffects() override { return mShots; }
    // Airborne at the point with the rotor at speed and no motion.
    void Hover(const cQ3DVector3& at)
    {
        mPosition = at;
        mpFlight->body.position = at * (1.0f / kFlightUnit);
        SetHelicopterState(HELI_DATA::kAirborne);
        mpFlight->rotorSpeed = kFullRotorSpeed;
    }

    // The model the helicopter stands for; counted.
    void GiveModel(cIQ3DModelInstanceAnimated* model) { mModels.emplace_back(model); }
    using cVQMHelicopter::mbRestored;
    using cVQMHelicopter::mbSpotlightWanted;
    using cVQMHelicopter::mDestination;
    using cVQMHelicopter::mfReturnToCentreFactor;
    using cVQMHelicopter::mfTurnCommandRate;
    using cVQMHelicopter::mHome;
    using cVQMHelicopter::mpSpotlightBeam;
    using cVQMHelicopter::mpSpotlightSpot;
    using cVQMHelicopter::UpdateOpacity;

    cShotRegEffects mShots;

protected:
    ~cTestHelicopter() override = default;
};

// A city view showing a view level a test sets.
class cLevelView : public cUncounted<cNullView3DWin>
{
public:
    uint32 GetCurrentViewLevel() override { return mLevel; }
    uint32 mLevel = cVQMAircraft::kSurfaceViewLevel;
};

// A building for the collision lookups.
class cBuildingOccupant : public cHostingOccupant
{
public:
    using cHostingOccupant::cHostingOccupant;
    uint32 GetType() const override { return kTypeBuilding; }
};

// Helicopters over flat ground 50 m up, their pad on a lot of their own, with
// effects, a surface view and the aircraft manager's generator seeded.
class HelicopterTest : public AircraftManagerTest
{
protected:
    static constexpr float kGround = 50.0f;
    static constexpr cQ3DVector3 kHome{1000.0f, kGround, 1000.0f};

    void SetUp() override
    {
        AircraftManagerTest::SetUp();
        WL::spAircraftManager = mManager;
        WL::spEffectsManager = &mEffects;
        WL::spView3D = &mView;
        cVQMAircraftManager::mpRandom->Seed(17);
        mWorld.mTerrain.mfGround = kGround;
        mWorld.mTerrain.mfMaxHeight = kGround;
        mWorld.mLots.AddLot(kHome.x - 40.0f, kHome.z - 40.0f, kHome.x + 40.0f, kHome.z + 40.0f);
        mScripts.mGroups[mGroup.GetGroupID()] = &mGroup;
        mWorld.mCity.mpAutomataScriptSystem = &mScripts;
    }
    void TearDown() override
    {
        for (auto& helicopter : mHelicopters)
            helicopter->Shutdown();
        mHelicopters.clear();
        mWorld.mCity.mpAutomataScriptSystem = nullptr;
        WL::spAircraftManager = nullptr;
        WL::spEffectsManager = nullptr;
        WL::spView3D = nullptr;
        AircraftManagerTest::TearDown();
    }

    // Initialised on its pad at the point, facing +z.
    cTestHelicopter& NewHelicopter(const cQ3DVector3& at = kHome)
    {
        cTestHelicopter& helicopter = *mHelicopters.emplace_back(new cTestHelicopter);
        helicopter.SetAutomataGroup(&mGroup);
        helicopter.Place(at);
        helicopter.Init();
        return helicopter;
    }

    static tAutomataStatePlayerDrive* FlyByHand(cTestHelicopter& helicopter)
    {
        helicopter.PushState(tAutomataState::kTypePlayerDrive, nullptr, -1.0f, false, 0, 0, nullptr);
        return tAutomataState::As<tAutomataStatePlayerDrive>(helicopter.GetState(),
                                                             tAutomataState::kTypePlayerDrive);
    }

    static void Fly(cTestHelicopter& helicopter, float seconds, const std::function<bool()>& done = {})
    {
        FlyByAutopilot(helicopter, seconds, done);
    }
    static float Across(const cQ3DVector3& a, const cQ3DVector3& b)
    {
        return std::hypot(a.x - b.x, a.z - b.z);
    }

    cFakeEffectsManager mEffects;
    cLevelView mView;
    cVQMOccupantGroupTemplate mGroup{0x4301};
    cGroupScriptSystem mScripts;
    std::vector<cJXAutoRefCount<cTestHelicopter>> mHelicopters;
};
