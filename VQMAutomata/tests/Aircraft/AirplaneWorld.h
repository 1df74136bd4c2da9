#pragma once
#include "VQMAutomata/Aircraft/cVQMAirplane.h"
#include "VQMAutomata/tests/Aircraft/AircraftManagerWorld.h"
#include "VQMLib/tests/Occupants/FakeVisualEffects.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>

// An airplane whose flight state, controls and autopilot memory a test sets
// and reads.
class cTestAirplane : public cVQMAirplane
{
public:
    cTestAirplane() : cVQMAirplane(nullptr, {}) {}

    void Place(const cQ3DVector3& at) { SetPosition(&at.x); }
    void Face(const cQ3DVector3& facing) { SetOrientation(&facing.x); }
    // Flying (or rolling) along the facing at the speed.
    void Fly(State state, float speed)
    {
        meState = state;
        mVelocity = mOrientation * speed;
    }
    cQ3DVector3 Position() const { return mPosition; }
    cQ3DVector3 Facing() const { return mOrientation; }

    using cVQMAirplane::Floor;
    using cVQMAirplane::IsUninitVector;
    using cVQMAirplane::mApproachBox;
    using cVQMAirplane::mControls;
    using cVQMAirplane::mfClimbSlope;
    using cVQMAirplane::mfDescentSlope;
    using cVQMAirplane::mfDropTimer;
    using cVQMAirplane::mFlight;
    using cVQMAirplane::mfTurnRate;
    using cVQMAirplane::miLandingPhase;
    using cVQMAirplane::miLeg;
    using cVQMAirplane::miLegPhase;
    using cVQMAirplane::miLoads;
    using cVQMAirplane::miSkywritingColor;
    using cVQMAirplane::mOrigin;
    using cVQMAirplane::mpActiveFireFilter;
    using cVQMAirplane::mRates;
    using cVQMAirplane::mRunwayEnd;
    using cVQMAirplane::mVelocity;

protected:
    ~cTestAirplane() override = default;
};

// Airplanes at an airport: a started aircraft manager with a fixed
// generator, effects, and a runway along x over a levelled airport lot.
class AirplaneTest : public AircraftManagerTest
{
protected:
    static constexpr float kGround = 50.0f;
    // The airport lot and its runway's two ends.
    static constexpr float kLotX0 = 600.0f, kLotZ0 = 900.0f, kLotX1 = 1500.0f, kLotZ1 = 1100.0f;
    static constexpr cQ3DVector3 kEndA{700.0f, kGround, 1000.0f};
    static constexpr cQ3DVector3 kEndB{1400.0f, kGround, 1000.0f};
    // Where airplanes stand, beside the runway.
    static constexpr cQ3DVector3 kHome{900.0f, kGround, 1060.0f};

    void SetUp() override
    {
        AircraftManagerTest::SetUp();
        WL::spAircraftManager = mManager;
        WL::spEffectsManager = &mEffects;
        cVQMAircraftManager::mpRandom->Seed(17);
        mWorld.mTerrain.mfGround = kGround;
        mWorld.mTerrain.mfMaxHeight = kGround;
    }
    void TearDown() override
    {
        for (auto& airplane : mAirplanes)
            airplane->Shutdown();
        mAirplanes.clear();
        WL::spAircraftManager = nullptr;
        WL::spEffectsManager = nullptr;
        AircraftManagerTest::TearDown();
    }

    // A levelled lot with runway markers at the two ends.
    cAircraftLot& Airport(const cQ3DVector3& a = kEndA, const cQ3DVector3& b = kEndB)
    {
        cAircraftLot& lot = mWorld.mLots.AddLot(kLotX0, kLotZ0, kLotX1, kLotZ1);
        lot.mFlags = cVQMAircraft::kLevelledLotFlag;
        lot.mfAltitude = kGround;
        for (const cQ3DVector3& end : {a, b})
            mManager->HandleOccupantInserted(
                &Occupant(end, true).With(cVQMAircraftManager::kPropRunwayNumber, 1));
        return lot;
    }

    // Initialised at the point, facing +x: its home is there.
    cTestAirplane& NewAirplane(const cQ3DVector3& at = kHome, const cQ3DVector3& facing = {1.0f, 0.0f, 0.0f})
    {
        cTestAirplane& airplane = *mAirplanes.emplace_back(new cTestAirplane);
        airplane.Place(at);
        airplane.Face(facing);
        airplane.Init();
        return airplane;
    }

    static void Fly(cTestAirplane& airplane, float seconds, const std::function<bool()>& done = {})
    {
        FlyByAutopilot(airplane, seconds, done);
    }
    static float Horizontal(const cQ3DVector3& a, const cQ3DVector3& b)
    {
        return std::hypot(a.x - b.x, a.z - b.z);
    }

    cFakeEffectsManager mEffects;
    std::vector<cJXAutoRefCount<cTestAirplane>> mAirplanes;
};
