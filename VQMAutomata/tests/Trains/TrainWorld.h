#pragma once
#include "VQMAutomata/Trains/cVQMTrain.h"
#include "VQMAutomata/tests/Vehicles/VehicleWorld.h"

#include <vector>

// A car whose size the test sets and whose removal it hears.
class cTestTrainCar : public cVQMTrainCar
{
public:
    explicit cTestTrainCar(cVQMTrafficAutomataManager* manager, std::vector<cVQMTrainCar*>* removed = nullptr)
        : cVQMTrainCar(manager, {}), mpRemoved(removed)
    {
    }
    bool Remove(bool immediate) override
    {
        if (mpRemoved)
            mpRemoved->push_back(this);
        return cVQMTrainCar::Remove(immediate);
    }
    void SetRadius(float radius) { mfRadius = radius; }
    void SetGroup(uint32 group) { mAutomataGroup = group; }
    const cQ3DVector3& Position() const { return mPosition; }

private:
    ~cTestTrainCar() override = default;
    std::vector<cVQMTrainCar*>* mpRemoved;
};

// A traffic manager that makes train cars of one radius, noting the group
// asked for and the cars removed.
class cTrainTestManager : public cTestTrafficAutomataManager
{
public:
    cIVQMAutomaton* CreateAutomaton(uint32 group, const cQ3DVector3& position, uint32,
                                    const cHBPersistResourceKey&, cIHBMessageTarget2*, uint8,
                                    const cQ3DVector3*) override
    {
        mGroups.push_back(group);
        cJXAutoRefCount<cTestTrainCar> car(new cTestTrainCar(this, &mRemoved));
        car->SetRadius(mfCarRadius);
        car->SetGroup(group);
        car->MoveTo(&position.x, nullptr);
        mMade.push_back(car);
        return car.operator->();
    }

    float mfCarRadius = 10.0f;
    std::vector<uint32> mGroups;
    std::vector<cJXAutoRefCount<cTestTrainCar>> mMade;
    std::vector<cVQMTrainCar*> mRemoved;
};

// An engine whose place, size and group a test sets.
class cTestTrain : public cVQMTrain
{
public:
    explicit cTestTrain(cVQMTrafficAutomataManager* manager) : cVQMTrain(manager, {}) {}

    void SetRadius(float radius) { mfRadius = radius; }
    void SetGroup(uint32 group) { mAutomataGroup = group; }
    void SetCarGroup(uint32 group) { mCarGroup = group; }
    void SetSpawnPoint(const cQ3DVector3& point) { mSpawnPoint = point; }
    void SetSpawnKey(uint32 key) { mSpawnPathKey = key; }
    const cQ3DVector3& SpawnPoint() const { return mSpawnPoint; }
    uint32 SpawnKey() const { return mSpawnPathKey; }
    void Face(const cQ3DVector3& heading) { mOrientation = heading; }
    void HoldSpeed(float speed) { mSpeedTween = {speed, speed, 0.0f, 0.0f}; }
    // On the piece and its path, the front at the point.
    void StandOn(cIVQMNetworkOccupant* piece, uint32 key, const Points* points, const cQ3DVector3& front)
    {
        mpNetworkOccupant = piece;
        mPathKey = key;
        mpPathPoints = points;
        mPathPosIndex = 0;
        mPathPosition = front;
    }
    // Wants the count and adds the cars one by one, each spawning clear of
    // the one before.
    void CoupleCars(uint32 cars)
    {
        SetDesiredNumCars(cars);
        mSpawnPoint = {0, 0, 0};
        constexpr cQ3DVector3 kFarFromTheSpawnPoint{1.0e5f, 0, 0};
        for (uint32 car = 0; car < cars; ++car)
        {
            LastCoupled().SetRearPoint(kFarFromTheSpawnPoint);
            AddCarAtEnd();
        }
    }
    void SetHistory(const PathHistory& history) { mPathHistory = history; }
    float ActualSpeed() const { return mfActualSpeed; }
    using cVQMTrain::CountStall;
    using cVQMTrain::FollowThrottle;
    using cVQMTrain::PlayerDriveCheckForDerail;
    using cVQMTrain::ThrowJunctionAhead;

private:
    ~cTestTrain() override = default;
};

// Cars hold their leaders as the engine holds its cars: the couplings are
// undone as a train's shutdown does, and the trains and cars let go.
inline void UncoupleTrains(cTrainTestManager& manager, std::vector<cJXAutoRefCount<cTestTrain>>& trains)
{
    for (auto& car : manager.mMade)
        car->SetLeader(nullptr);
    for (auto& train : trains)
        train->SetNumCars(0);
    trains.clear();
    manager.mMade.clear();
}

// Trains on the vehicle fixture's road; the simulation speed is restored.
class TrainFixture : public VehicleFixture
{
protected:
    void SetUp() override
    {
        VehicleFixture::SetUp();
        mBehindPaths = NewSet();
        mBehind.mpPiecePaths = mBehindPaths.operator->();
    }
    void TearDown() override
    {
        UncoupleTrains(mTrains, mMadeTrains);
        cVQMAutomataManager::sfSimSpeedModifier = mfSavedSpeedModifier;
        VehicleFixture::TearDown();
    }

    cJXAutoRefCount<cTestTrain> NewTrain(float radius = 10.0f)
    {
        cJXAutoRefCount<cTestTrain> train(new cTestTrain(&mTrains));
        train->SetRadius(radius);
        train->SetCarGroup(0x4201);
        mMadeTrains.push_back(train);
        return train;
    }

    // An engine whose cars were added one by one.
    cJXAutoRefCount<cTestTrain> TrainOfCars(uint32 cars)
    {
        auto train = NewTrain();
        train->CoupleCars(cars);
        return train;
    }

    cTrainTestManager mTrains;
    // A second piece: the one a train drove over before the road.
    Paths mBehindPaths;
    cTrafficTestPiece mBehind;
    std::vector<cJXAutoRefCount<cTestTrain>> mMadeTrains;
    float mfSavedSpeedModifier = cVQMAutomataManager::sfSimSpeedModifier;
};
