#include "Q3DLib/cQ3DModelInstanceAnimated.h"
#include "VQMAutomata/States/tAutomataState.h"
#include "VQMAutomata/Vehicles/cVQMCarjackedVehicle.h"
#include "VQMAutomata/Vehicles/cVQMGetawayVan.h"
#include "VQMAutomata/tests/Vehicles/VehicleWorld.h"
#include "VQMLib/tests/Utility/NullVQMCitySituationManager.h"
#include "VQMLib/tests/Utility/NullVQMCrimeSimulator.h"
#include "VQMLib/tests/Utility/NullVQMPoliceSimulator.h"
#include "VQMLib/tests/Utility/NullVQMSimGrid.h"

#include <gtest/gtest.h>

#include <set>
#include <vector>

namespace
{
// Notes the model keys the vehicle loads, and stands at a point.
template <class tKind> class cFleeingProbe : public tKind
{
public:
    cFleeingProbe() : tKind(nullptr, cHBPersistResourceKey{}) {}
    void Place(const cQ3DVector3& point) { this->mPosition = point; }
    bool MakeModelInstance(const cHBPersistResourceKey& key, cIQ3DModelInstanceAnimated** out) override
    {
        mLoaded.push_back(key);
        *out = new cQ3DModelInstanceAnimated;
        (*out)->AddRef();
        return true;
    }
    uint32 LastModelInstance() const { return mLoaded.empty() ? 0 : mLoaded.back().instance; }

    std::vector<cHBPersistResourceKey> mLoaded;

protected:
    ~cFleeingProbe() override = default;
};

class cGriddedPolice : public cUncounted<cNullVQMPoliceSimulator>
{
public:
    cIVQMSimGrid<uint8>* GetPolicePowerGrid() const override { return &mGrid; }
    mutable cUncounted<cNullVQMSimGrid<uint8>> mGrid;
};

class cGriddedCrime : public cUncounted<cNullVQMCrimeSimulator>
{
public:
    cIVQMSimGrid<uint8>* GetCrimeGrid() override { return &mGrid; }
    cUncounted<cNullVQMSimGrid<uint8>> mGrid;
};

// A situation chasing the occupant it is given.
class cChasingSituations : public cUncounted<cNullVQMCitySituationManager>
{
public:
    cIVQMOccupant* GetCurrentTarget() override { return mpTarget; }
    cIVQMOccupant* mpTarget = nullptr;
};

// Cells inside the traffic city count as in bounds.
class cBoundedTrafficCity : public cTrafficTestCity
{
public:
    bool CellIsInBounds(int x, int z) const override { return x >= 0 && z >= 0 && x < kCells && z < kCells; }
    cIVQMCitySituationManager* GetCitySituationManager() const override { return &mSituations; }
    mutable cChasingSituations mSituations;
};

constexpr cQ3DVector3 kInTown{40.0f, 0.0f, 72.0f};
constexpr cQ3DVector3 kOutOfTown{-20.0f, 0.0f, 72.0f};
constexpr uint32 kFleeingModelType = 0x5AD0E817;
constexpr uint32 kFleeingModelGroup = 0xBADB57F1;
} // namespace

// Fleeing vehicles in a city with police and crime grids of one value each.
class FleeingVehicleTest : public VehicleFixture
{
protected:
    void SetUp() override
    {
        VehicleFixture::SetUp();
        WL::spCity = &mBoundedCity;
        WL::spPoliceSim = &mPolice;
        WL::spCrimeSim = &mCrime;
        cVQMAutomaton::sRandom.Seed(0x7A4);
    }
    void TearDown() override
    {
        WL::spPoliceSim = nullptr;
        WL::spCrimeSim = nullptr;
        VehicleFixture::TearDown();
    }
    // The van's model after setting it up at the point; the coin, when
    // asked for, is the model a toss would choose just before.
    uint32 VanModelAt(const cQ3DVector3& point, uint32* coin = nullptr)
    {
        cJXAutoRefCount<cFleeingProbe<cVQMGetawayVan>> van(new cFleeingProbe<cVQMGetawayVan>);
        van->Place(point);
        if (coin)
            *coin = CoinModel();
        EXPECT_TRUE(van->PostInit());
        ExpectSkippingTown(*van);
        EXPECT_EQ(van->GetBehavior(), tAutomataState::kTypeAttachAnim);
        EXPECT_EQ(van->mLoaded.size(), 1u);
        Retire(*van);
        if (van->mLoaded.empty())
            return 0;
        EXPECT_EQ(van->mLoaded[0].type, kFleeingModelType);
        EXPECT_EQ(van->mLoaded[0].group, kFleeingModelGroup);
        return van->LastModelInstance();
    }
    // The attached model and the vehicle hold each other until the vehicle
    // lets go of its states and models.
    static void Retire(cVQMVehicle& vehicle)
    {
        vehicle.Shutdown();
        vehicle.ClearStateStack();
        vehicle.UnloadModels();
    }
    static void ExpectSkippingTown(cVQMVehicle& vehicle)
    {
        EXPECT_TRUE(vehicle.CheckAutomataFlag(cVQMAutomaton::kFlagIgnoreLights));
        EXPECT_TRUE(vehicle.CheckAutomataFlag(cVQMAutomaton::kFlagIgnoreSpeedLimit));
    }
    // The model a coin toss would choose with the generator as it stands.
    static uint32 CoinModel()
    {
        cJXRandomSuper next = cVQMAutomaton::sRandom;
        return next.RandomUint32Uniform() < 0x7FFFFFFF ? cVQMGetawayVan::kModelCrimeWins
                                                       : cVQMGetawayVan::kModelPoliceWin;
    }

    cBoundedTrafficCity mBoundedCity;
    cGriddedPolice mPolice;
    cGriddedCrime mCrime;
};

TEST_F(FleeingVehicleTest, VanShowsWhetherCrimeOutweighsThePoliceOfItsCell)
{
    struct tCell
    {
        uint8 police;
        uint8 crime;
        uint32 model;
    };
    const tCell cells[] = {
        {0, 0, cVQMGetawayVan::kModelCrimeWins},
        {9, 9, cVQMGetawayVan::kModelCrimeWins},
        {10, 9, cVQMGetawayVan::kModelPoliceWin},
        {10, 200, cVQMGetawayVan::kModelCrimeWins},
    };
    for (const tCell& cell : cells)
    {
        mPolice.mGrid.mValue = cell.police;
        mCrime.mGrid.mValue = cell.crime;
        EXPECT_EQ(VanModelAt(kInTown), cell.model) << int(cell.police) << " against " << int(cell.crime);
    }
}

TEST_F(FleeingVehicleTest, TheVanASituationChasesShowsThatCrimeWins)
{
    mPolice.mGrid.mValue = 10;
    mCrime.mGrid.mValue = 9;
    cJXAutoRefCount<cFleeingProbe<cVQMGetawayVan>> van(new cFleeingProbe<cVQMGetawayVan>);
    van->Place(kInTown);
    mBoundedCity.mSituations.mpTarget = van->AsOccupant();
    EXPECT_TRUE(van->PostInit());
    EXPECT_EQ(van->LastModelInstance(), cVQMGetawayVan::kModelCrimeWins);
    Retire(*van);
    mBoundedCity.mSituations.mpTarget = nullptr;
    EXPECT_EQ(VanModelAt(kInTown), cVQMGetawayVan::kModelPoliceWin) << "another van is judged by its cell";
}

// Outside the city's cells, or without a police or crime simulator, a coin
// decides; the grids are set so that they would choose the police model.
TEST_F(FleeingVehicleTest, VanWithoutACellToJudgeTossesACoin)
{
    mPolice.mGrid.mValue = 200;
    std::set<uint32> chosen;
    for (int toss = 0; toss < 8; ++toss)
    {
        uint32 coin = 0;
        EXPECT_EQ(VanModelAt(kOutOfTown, &coin), coin);
        chosen.insert(coin);
    }
    WL::spCrimeSim = nullptr;
    for (int toss = 0; toss < 8; ++toss)
    {
        uint32 coin = 0;
        EXPECT_EQ(VanModelAt(kInTown, &coin), coin);
        chosen.insert(coin);
    }
    EXPECT_EQ(chosen.size(), 2u);
}

TEST_F(FleeingVehicleTest, CarjackedVehicleSkipsTownWithItsModel)
{
    cJXAutoRefCount<cFleeingProbe<cVQMCarjackedVehicle>> car(new cFleeingProbe<cVQMCarjackedVehicle>);
    car->Place(kInTown);
    EXPECT_TRUE(car->PostInit());
    ExpectSkippingTown(*car);
    EXPECT_EQ(car->GetBehavior(), tAutomataState::kTypeAttachAnim);
    EXPECT_EQ(car->LastModelInstance(), cVQMCarjackedVehicle::kModelInstance);
    Retire(*car);
}
