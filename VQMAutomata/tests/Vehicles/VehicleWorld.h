/*
 * Supplies the world that vehicle tests run in: a flat terrain, a vehicle that opens its protected
 * state to tests, and a fixture that joins both to the traffic fixture's road. During a test the
 * WL globals point at the fixture's own members. A test gets its vehicle from NewVehicle, writes
 * state through the setters, calls the vehicle's real methods, and reads the outcome through the
 * const getters.
 */
#pragma once
#include "HBFrame/Jaxell/tests/Uncounted.h"
#include "VQMAutomata/Vehicles/cVQMVehicle.h"
#include "VQMAutomata/tests/Fixtures/TrafficAutomatonWorld.h"
#include "VQMLib/tests/Occupants/FakeVisualEffects.h"
#include "VQMLib/tests/Utility/FakeMessageServer2.h"
#include "VQMLib/tests/Utility/NullTRNTerrain.h"

#include <gtest/gtest.h>

#include <algorithm>

// Ground and water at one height each, everywhere in the city.
class cVehicleTerrain : public cUncounted<cNullTRNTerrain>
{
public:
    bool LocationIsInBounds(float x, float z) const override
    {
        // The city is half open: 0 is inside on both axes, and the far side itself is already
        // outside.
        const float side = cTrafficTestCity::kCells * cTrafficTestCity::kCellSide;
        return x >= 0.0f && z >= 0.0f && x < side && z < side;
    }
    float GetAltitude(float, float) const override { return mfGround; }
    float GetWaterLevel(float, float) const override { return mfWater; }

    // Read afresh on every call, so a test may change either height while it runs. Both start at
    // 0, with the water level with the ground.
    float mfGround = 0.0f;
    float mfWater = 0.0f;
};

// Compares axis by axis with a tolerance of 1e-4, and without stopping at the first miss, so a
// failure shows which coordinates are off.
inline void ExpectNearPoint(const cQ3DVector3& actual, const cQ3DVector3& expected, const char* what = "")
{
    EXPECT_NEAR(actual.x, expected.x, 1e-4f) << what;
    EXPECT_NEAR(actual.y, expected.y, 1e-4f) << what;
    EXPECT_NEAR(actual.z, expected.z, 1e-4f) << what;
}

// A vehicle whose place, speed and path a test sets and reads.
class cTestVehicle : public cVQMVehicle
{
public:
    explicit cTestVehicle(cVQMTrafficAutomataManager* manager = nullptr,
                          const cHBPersistResourceKey& model = {})
        : cVQMVehicle(manager, model)
    {
    }

    // Metres per millisecond, held there: also the default speed.
    void HoldSpeed(float speed)
    {
        mSpeedTween = {speed, speed, 0.0f, 0.0f};
        mfDefaultSpeed = speed;
    }
    void Place(const cQ3DVector3& point) { mPosition = point; }
    void Face(const cQ3DVector3& heading) { mOrientation = heading; }
    void SetRadius(float radius) { mfRadius = radius; }
    // Keeps the pointer and makes no copy of the points, so they must live for as long as the
    // vehicle follows them.
    void Follow(const Points* points, int32 index = 0)
    {
        mpPathPoints = points;
        mPathPosIndex = index;
    }
    // On the piece and its path under the key, with nobody told.
    void StandOn(cIVQMNetworkOccupant* piece, uint32 key, const Points* points)
    {
        mpNetworkOccupant = piece;
        mPathKey = key;
        // The index is left at its default, so the vehicle starts again at the first point. With
        // null for piece and points this takes the vehicle off its path.
        Follow(points);
    }
    // Changes the key alone; piece, points and index stay, as for a vehicle that changes paths
    // within one piece.
    void SetPathKey(uint32 key) { mPathKey = key; }
    void SetSavedHistory(const PathHistory& history) { mPathHistory = history; }
    int32 PathIndex() const { return mPathPosIndex; }
    const Points* PathPoints() const { return mpPathPoints; }
    const cQ3DVector3& Position() const { return mPosition; }
    const cQ3DVector3& Heading() const { return mOrientation; }
    const TweenStruct& Opacity() const { return mOpacityTween; }
    const TweenStruct& Speed() const { return mSpeedTween; }
    using cVQMVehicle::GetMarkedForRemove;
    static bool IsUnset(const cQ3DVector3& vector) { return IsUninitVector(vector); }

protected:
    // Protected, so a test can neither put a vehicle on the stack nor delete it directly; it lives
    // and dies by its reference count.
    ~cTestVehicle() override = default;
};

// Vehicles on the traffic fixture's road, with terrain, effects and message
// server 2; every global pointer it sets is cleared again.
class VehicleFixture : public TrafficAutomatonFixture
{
protected:
    void SetUp() override
    {
        // The base is set up first and torn down last, so the road exists for as long as these
        // globals are set.
        TrafficAutomatonFixture::SetUp();
        WL::spTerrainMap = &mTerrain;
        WL::spEffectsManager = &mEffects;
        WL::spMS2 = &mMessages;
    }
    void TearDown() override
    {
        // Cleared while the members still exist; the fixture object is destroyed only after
        // TearDown, so no global is left pointing at a dead member.
        WL::spTerrainMap = nullptr;
        WL::spEffectsManager = nullptr;
        WL::spMS2 = nullptr;
        TrafficAutomatonFixture::TearDown();
    }

    // The returned reference keeps the vehicle alive, so the caller has to hold on to it.
    cJXAutoRefCount<cTestVehicle> NewVehicle(float radius = 4.0f)
    {
        cJXAutoRefCount<cTestVehicle> vehicle(new cTestVehicle(&mManager));
        vehicle->SetSelfControlling(true);
        vehicle->SetRadius(radius);
        return vehicle;
    }

    cVehicleTerrain mTerrain;
    cFakeEffectsManager mEffects;
    cFakeMessageServer2 mMessages;
};
