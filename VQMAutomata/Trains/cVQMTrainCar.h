#pragma once
#include "Q3DLib/cQ3DVector3.h"
#include "VQMAutomata/Vehicles/cVQMVehicle.h"

#include <cstddef>

// One car of a train. It never drives itself: the engine lays it out behind
// itself every frame along the rails it has driven and hands it every
// collision.
class cVQMTrainCar : public cVQMVehicle
{
public:
    static constexpr uint32 kCLSID = 0x4A416254;
    static constexpr uint32 kIID = kCLSID;
    static constexpr uint16 kCarRecordVersion = 2;

    // Kept while off screen, never drawn towards attractors, and the
    // automaton base's marker the engine clears again.
    static constexpr uint32 kCarInitFlags = 0x10000 | 0x4000 | 0x10000000;
    static constexpr uint32 kSubwayEngineGroup = 0x4217;
    static constexpr uint32 kSubwayCarGroup = 0x4208;
    // While a disaster runs, a colliding car stays at least this long.
    static constexpr float kDisasterCollideMs = 10000.0f;
    static constexpr float kRampFadeInSeconds = 0.1f;
    static constexpr float kTubeFadeOutSeconds = 0.6f;

    cVQMTrainCar(cVQMTrafficAutomataManager* manager, const cHBPersistResourceKey& modelKey);

    // Blocks of exactly the car's size come from the car block allocator,
    // the engine's and other kinds' from the general allocator.
    static void* operator new(std::size_t size);
    static void operator delete(void* block, std::size_t size);

    // Counts by hand: its identity and count build on its base cVQMVehicle.
    bool QueryInterface(uint32 iid, void** out) override;
    bool Init() override;
    cIVQMAutomaton* FindDrivingAutomaton() override;
    bool HandleCollision(cIVQMAutomaton* other, const cQ3DVector3& point) override;
    // A subway car hides inside the tube and shows again on the ramp where
    // the tube meets the surface.
    void SetPath(cIVQMNetworkOccupant* piece, uint32 key, const Points* points, bool keepPosition) override;
    // Version 2, then the vehicle record; the rear point and the subway
    // flag are rebuilt, not saved.
    bool Write(cIHBOStream& stream) const override;
    bool Read(cIHBIStream& stream) override;
    uint32 GetHBCLSID() const override { return kCLSID; }
    bool HandleEnterState(tAutomataState* state) override;
    bool DoPlayerDriveTick(float) override { return false; }
    bool DoCollideTick(float dt) override;
    // The engine places the cars.
    bool DoPathTick(float) override { return true; }
    bool IsTrain() override { return true; }
    // Trains run on the path line itself.
    void RecalculatePathOffset() override { mfPathOffset = 0.0f; }
    bool CheckIntersectionDensity() override { return true; }

    virtual bool IsEngine() const { return false; }

    const cQ3DVector3& GetRearPoint() const { return mRearPoint; }
    void SetRearPoint(const cQ3DVector3& point) { mRearPoint = point; }
    bool IsUnderground() const { return mbUnderground; }
    void SetActualSpeed(float speed) { mfActualSpeed = speed; }

protected:
    ~cVQMTrainCar() override = default;

    // Both versions are the same across the train's records.
    static bool ReadCarVersion(cIHBIStream& stream);
    // Joins the collision effect of the car to its leader's.
    void JoinCollisionEffects(tAutomataState* state);
    // Fades the car in on a ramp piece, out on any other underground piece;
    // a piece above the ground leaves it as it is.
    void FadeForUndergroundPiece(cIVQMNetworkOccupant* piece);

    bool mbUnderground = false;
    cQ3DVector3 mRearPoint{0.0f, 0.0f, 0.0f};
};
