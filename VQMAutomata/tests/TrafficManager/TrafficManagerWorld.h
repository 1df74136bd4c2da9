#pragma once
#include "HBFrame/Jaxell/tests/Uncounted.h"
#include "VQMAutomata/Managers/cVQMTrafficAutomataManager.h"
#include "VQMAutomata/TrafficAutomaton/cVQMTrafficAutomaton.h"
#include "VQMAutomata/TrafficEffects/cVQMTrafficEffectManager.h"
#include "VQMAutomata/tests/Fixtures/AutomatonWorld.h"
#include "VQMAutomata/tests/Fixtures/TrafficAutomatonWorld.h"
#include "VQMLib/Windows/WLAccessors.h"
#include "VQMLib/tests/Occupants/FilterTestPiece.h"
#include "VQMLib/tests/Occupants/NullVQMAutomataControllerManager.h"
#include "VQMLib/tests/Utility/NullVQM24HourClock.h"
#include "VQMLib/tests/Utility/NullVQMLot.h"
#include "VQMLib/tests/Utility/NullVQMLotManager.h"
#include "VQMLib/tests/Utility/NullVQMResidentialSimulator.h"
#include "VQMLib/tests/Utility/NullVQMTrafficNetworkMap.h"
#include "VQMLib/tests/Utility/NullVQMTrafficSimulator.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <initializer_list>
#include <utility>
#include <vector>

// A traffic automaton whose kind, groups, place and leader a test sets.
class cTrafficManagerCar : public cVQMTrafficAutomaton
{
public:
    static constexpr uint32 kCLSID = 0x7E57A0D1;

    explicit cTrafficManagerCar(cVQMTrafficAutomataManager* manager) : cVQMTrafficAutomaton(manager, {}) {}

    uint32 GetHBCLSID() const override { return kCLSID; }
    uint32 GetType() const override { return mOccupantType; }
    bool IsTrain() override { return mbTrain; }
    bool IsOccupantGroup(uint32 group) const override { return group != 0 && group == mGroup; }
    cVQMTrafficAutomataManager* GetTrafficAutomataManager() override
    {
        return static_cast<cVQMTrafficAutomataManager*>(mpManager);
    }
    cVQMTrafficAutomaton* FindLeader() override { return mpNextLeader; }
    void HandleNetworkOccupantRemoved() override { ++mRemovedPieceCalls; }

    void Place(float x, float z) { mPosition = cQ3DVector3(x, 0.0f, z); }
    // Stands on the piece with the key, without entering any map.
    void Stand(cIVQMNetworkOccupant* piece, uint32 key)
    {
        mpNetworkOccupant = piece;
        mPathKey = key;
    }
    const Points* PathPoints() const { return mpPathPoints; }
    cIVQMPathInfo* PathInfo() const { return mpPathInfo; }
    int32 PathIndex() const { return mPathPosIndex; }
    void SetPathIndex(int32 index) { mPathPosIndex = index; }

    uint32 mOccupantType = cVQMTrafficAutomataManager::kVehicleOccupantType;
    bool mbTrain = false;
    uint32 mGroup = 0;
    // What FindLeader answers.
    cVQMTrafficAutomaton* mpNextLeader = nullptr;
    int mRemovedPieceCalls = 0;

protected:
    ~cTrafficManagerCar() override = default;
};

// A network piece over a rectangle of 16 m cells at a height, an occupant
// too, owned by its test.
class cTrafficManagerPiece : public cFilterTestPiece
{
public:
    explicit cTrafficManagerPiece(VQMRect<int> cells = {}, uint32 networks = 0, float altitude = 0.0f)
        : cFilterTestPiece(networks), mCells(cells), mfAltitude(altitude)
    {
        mMin[0] = 16.0f * float(cells.x1), mMin[2] = 16.0f * float(cells.z1);
        mMax[0] = 16.0f * float(cells.x2 + 1), mMax[2] = 16.0f * float(cells.z2 + 1);
        mpPieceOccupant = static_cast<cIVQMOccupant*>(static_cast<cFilterTestOccupant*>(this));
    }
    void GetBoundingCityCells(VQMRect<int>& cells) override { cells = mCells; }
    float GetAltitude(float, float) override { return mfAltitude; }

    VQMRect<int> mCells;
    float mfAltitude;
};

// A manager with the vehicle kind's settings, whose protected state a test
// sets directly.
class cTrafficManagerUnderTest : public cVQMTrafficAutomataManager
{
public:
    static constexpr uint32 kGroup = 0x4002;
    static constexpr uint32 kPathType = 1;
    static constexpr uint8 kTravel = 1;
    static constexpr float kCrime = 0.2f;

    explicit cTrafficManagerUnderTest(std::vector<uint32> layers = {1, 2, 3, 5, 4, 7, 6, 8, 9, 10})
    {
        mDefaultAutomataGroup = kGroup;
        mDefaultClassID = cTrafficManagerCar::kCLSID;
        mDefaultPathType = kPathType;
        mTravelType = kTravel;
        mfCrimeFactor = kCrime;
        SetLayers(std::move(layers));
    }

    // Listed as the base lists a new automaton, without initialising it.
    void List(cIVQMAutomaton* automaton)
    {
        automaton->AddRef();
        mAutomata.push_back(automaton);
        ++mAutomataCount;
    }
    void SetVisibleRect(float x0, float z0, float x1, float z1)
    {
        mVisibleRect[0] = x0, mVisibleRect[1] = z0, mVisibleRect[2] = x1, mVisibleRect[3] = z1;
    }
    bool CanCreateGroup(uint32 group) const override
    {
        return mbCreatesEveryGroup || cVQMTrafficAutomataManager::CanCreateGroup(group);
    }
    void SetCommotion(bool on) { mbEmergencyPaused = on; }
    // As though its record had just been read from a saved city.
    void MarkRecordRead() { mbTrafficRecordRead = true; }
    void SetMaxCountDirectly(int32 count) { mMaxCount = count; }
    void SetPausedDirectly(bool paused) { mbPaused = paused; }
    void SelectLayer(uint32 layer) { SelectCurrentLayer(layer); }
    void AddResponse(cIVQMOccupant* occupant)
    {
        tResponseAutomataInfo entry;
        entry.occupant = occupant;
        mResponseList.push_back(std::move(entry));
    }

    // Without exemplars the base creates no group.
    bool mbCreatesEveryGroup = false;
};

// A traffic simulator with one edge-density table for every cell, and the
// last question asked of it.
class cTrafficManagerSimulator : public cUncounted<cNullVQMTrafficSimulator>
{
public:
    const TrafficEdgeDensity& GetTrafficEdgeDensity(uint8 x, uint8 z, TravelType type,
                                                    bool reverse) const override
    {
        mAsked = {x, z, uint32(type), reverse};
        return mDensity;
    }

    struct Question
    {
        uint8 x = 0;
        uint8 z = 0;
        uint32 travelType = 0;
        bool reverse = false;
    };
    TrafficEdgeDensity mDensity;
    mutable Question mAsked;
};

class cTrafficManagerControllers : public cUncounted<cNullVQMAutomataControllerManager>
{
public:
    float GetCompositeAttractionCommotion(cIVQMOccupant*) override { return mfCommotion; }
    float mfCommotion = 0.0f;
};

class cTrafficManagerClock : public cUncounted<cNullVQM24HourClock>
{
public:
    bool GetTimeMagnification(float& magnification) const override
    {
        magnification = mfMagnification;
        return true;
    }
    float mfMagnification = 1.0f;
};

class cTrafficManagerResidents : public cUncounted<cNullVQMResidentialSimulator>
{
public:
    uint32 GetPopulation() override { return mPopulation; }
    uint32 mPopulation = 0;
};

// One lot covering the cells it is given.
class cTrafficManagerLot : public cUncounted<cNullVQMLot>
{
public:
    void GetBoundingRect(VQMRect<int>& cells) const override { cells = mCells; }
    VQMRect<int> mCells;
};

class cTrafficManagerLots : public cUncounted<cNullVQMLotManager>
{
public:
    cIVQMLot* GetLot(int x, int z, bool) override
    {
        const VQMRect<int>& c = mLot.mCells;
        return mbHasLot && x >= c.x1 && x <= c.x2 && z >= c.z1 && z <= c.z2 ? &mLot : nullptr;
    }
    cTrafficManagerLot mLot;
    bool mbHasLot = false;
};

// A network map that answers the surrounding roads it holds and notes the
// question.
class cTrafficManagerMap : public cUncounted<cNullVQMTrafficNetworkMap>
{
public:
    bool GetSurroundingRoads(PieceList& pieces, const VQMRect<int>& cells, int margin, int exclusion,
                             uint32 mask) override
    {
        mAsked = {cells, margin, exclusion, mask};
        pieces = mRoads;
        return !mRoads.empty();
    }

    struct Question
    {
        VQMRect<int> cells;
        int margin = 0;
        int exclusion = 0;
        uint32 mask = 0;
    };
    PieceList mRoads;
    Question mAsked;
};

// The city with its traffic simulator, residents, lots, network map and
// controllers.
class cTrafficManagerCity : public cTrafficTestCity
{
public:
    cTrafficManagerCity()
    {
        mpAutomataControllerManager = &mControllers;
        mpClock = &mClock;
    }
    cIVQMTrafficSimulator* GetTrafficSimulator() const override { return &mSimulator; }
    cIVQMResidentialSimulator* GetResidentialSimulator() const override { return &mResidents; }
    cIVQMLotManager* GetLotManager() const override { return &mLots; }
    cIVQMTrafficNetworkMap* GetTrafficNetwork() const override { return &mMap; }

    mutable cTrafficManagerSimulator mSimulator;
    mutable cTrafficManagerResidents mResidents;
    mutable cTrafficManagerLots mLots;
    mutable cTrafficManagerMap mMap;
    mutable cTrafficManagerControllers mControllers;
    cTrafficManagerClock mClock;
};

// The city and an initialised manager with the vehicle settings, on the
// test base given; the manager's clock is the test's. Every global pointer
// it sets is cleared again.
template <class tTestBase> class TrafficManagerFixtureOn : public tTestBase
{
protected:
    // Message servers hold the manager by reference: it lives on the heap,
    // one reference the fixture's.
    TrafficManagerFixtureOn() { mManager.AddRef(); }
    ~TrafficManagerFixtureOn() override { mManager.Release(); }

    void SetUp() override
    {
        tTestBase::SetUp();
        WL::spCity = &mCity;
        WL::spTrafficNetworkMap = &mCity.mMap;
        mManager.SetMillisecondClock([this] { return mNowMs; });
        mManager.Init();
    }
    void TearDown() override
    {
        mManager.Shutdown();
        WL::OnCityShutdown();
        WL::spCity = nullptr;
        WL::spTrafficNetworkMap = nullptr;
        tTestBase::TearDown();
    }

    // A new car held by the test and listed by the manager.
    cJXAutoRefCount<cTrafficManagerCar> NewCar(float x = 0.0f, float z = 0.0f)
    {
        cJXAutoRefCount<cTrafficManagerCar> car(new cTrafficManagerCar(&mManager));
        car->Place(x, z);
        mManager.List(car);
        return car;
    }

    cAutomatonWorld mWorld;
    cTrafficManagerCity mCity;
    cTrafficManagerUnderTest& mManager = *new cTrafficManagerUnderTest;
    uint32 mNowMs = 0;
};

using TrafficManagerFixture = TrafficManagerFixtureOn<::testing::Test>;
