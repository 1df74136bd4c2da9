/*
 * Tests how a lot turns its travel population into trip records, keeps those records as the
 * population changes, and sums the jobs behind its trip capacity; the last test covers membership
 * in a business unit. The usual path is to set the population, reset the travel population, add
 * the lot to itself with AddTravelPopulation and call UpdateTrafficVolume, then sum the records by
 * strategy. The reset matters because AddTravelPopulation accumulates. Strategy shares and the
 * working part of the residents come from the fakes in LotWorld.
 */
#include "VQMLib/tests/Occupants/FilterTestPiece.h"
#include "VQMLib/tests/Utility/NullVQMLot.h"
#include "VQMSim/BusinessUnit/cVQMBusinessUnit.h"
#include "VQMSim/tests/Lots/LotWorld.h"

#include <vector>

namespace
{
constexpr uint8 kFreight = 3;

// Trip counts by strategy, of the records that are not placeholders.
std::vector<uint32> CountsByStrategy(const std::list<cVQMTripData>& trips)
{
    // There are three strategies, 0 to 2; at() throws on a record with any other, which fails the
    // test.
    std::vector<uint32> counts(3, 0);
    for (const cVQMTripData& trip : trips)
        counts.at(trip.mTravelStrategy) += trip.mCount;
    return counts;
}

class LotTrips : public LotWorld
{
protected:
    // The road at (10, 9) lies in front of a lot at (10, 10) with facing 0, so the lot has access
    // even in zone 1, where only the front edge counts.
    void SetUp() override
    {
        LotWorld::SetUp();
        mZones.mZone = 1;
        mOccupants.Put(10, 9, &mRoad);
    }

    // An occupied house whose own residents are its travel population.
    cJXAutoRefCount<cVQMLot> Commuters(uint16 residents, uint8 randomNumber)
    {
        // MakeHouseLot leaves the house full, so the wanted number of residents is set afterwards
        // and only then added to the emptied travel population.
        cJXAutoRefCount<cVQMLot> lot = MakeHouseLot();
        lot->SetPopulation(kResidents, residents);
        lot->ResetTravelPopulation();
        lot->AddTravelPopulation(lot);
        lot->SetRandomNumber(randomNumber);
        return lot;
    }

    cFilterTestPiece mRoad{kRoadNetwork};
};

TEST_F(LotTrips, SmallLotsSendEveryCommuterOneWayChosenByTheirNumber)
{
    // The fixture's house has room for 40, too few for the 49 and 50 commuters below.
    mBuildings.mProfiles[kHouse].mCapacityGroups = {{{kResidents, 100}}};
    struct Case
    {
        uint16 commuters;
        uint8 randomNumber;
        std::vector<uint32> counts;
    };
    // Shares 0.2, 0.3 and 0.5 give running sums 21, 51 and 101.
    const Case cases[] = {
        {49, 20, {49, 0, 0}},   {49, 21, {0, 49, 0}},   {49, 99, {0, 0, 49}},
        {50, 20, {10, 15, 25}}, {50, 99, {10, 15, 25}},
    };
    // Below 50 commuters the whole lot takes the first strategy whose running sum exceeds its
    // number: 20 is under 21, 21 is under 51, and 99 is under 101. From 50 on the number has no
    // say and the shares split the trips, 50 * 0.2 = 10 and so on.
    for (const Case& c : cases)
    {
        cJXAutoRefCount<cVQMLot> lot = Commuters(c.commuters, c.randomNumber);
        lot->UpdateTrafficVolume();
        EXPECT_EQ(CountsByStrategy(lot->GetTripDataList()), c.counts)
            << c.commuters << " commuters, number " << int(c.randomNumber);
    }
}

TEST_F(LotTrips, ResizingKeepsTheTripsAlreadyRouted)
{
    mBuildings.mProfiles[kHouse].mCapacityGroups = {{{kResidents, 100}}};
    cJXAutoRefCount<cVQMLot> lot = Commuters(100, 0);
    lot->UpdateTrafficVolume();
    // A reference to the lot's own list, so later updates show through it.
    std::list<cVQMTripData>& trips = lot->GetTripDataList();
    // Marks the three records as routed, so that they can be told from records made later.
    for (cVQMTripData& trip : trips)
        trip.mTripState = 3;

    lot->SetPopulation(kResidents, 50);
    lot->ResetTravelPopulation();
    lot->AddTravelPopulation(lot);
    lot->UpdateTrafficVolume();
    // Halving 20, 30 and 50 shrinks the counts of the existing records.
    EXPECT_EQ(CountsByStrategy(trips), (std::vector<uint32>{10, 15, 25}));

    lot->SetPopulation(kResidents, 100);
    lot->ResetTravelPopulation();
    lot->AddTravelPopulation(lot);
    lot->UpdateTrafficVolume();
    EXPECT_EQ(CountsByStrategy(trips), (std::vector<uint32>{20, 30, 50}));
    // Growth goes into new records beside the routed ones.
    EXPECT_EQ(trips.size(), 6u);
    // Three routed records keep 10, 15 and 25, and three new ones at the back, in state 4, carry
    // the same again.
    EXPECT_EQ(trips.back().mTripState, 4);
}

TEST_F(LotTrips, ResidentsOfTheLowestWealthChooseTheTrips)
{
    cIVQMBuildingOccupant::BuildingProfile mixed;
    mixed.mPurpose = 1;
    mixed.mWealth = 3;
    // The 500 places of wealth 3 add no trips: the counts below come to the 2 residents of wealth
    // 1, too few to be split, and number 0 puts them in strategy 0.
    mixed.mCapacityGroups = {{{0x1010, 2}}, {{0x1030, 500}}};
    mBuildings.mProfiles[0x1001] = mixed;
    cJXAutoRefCount<cVQMLot> tower = MakeLot(20, 20, 1, 1);
    tower->SetBuildingType(0x1001);
    tower->SetState(cIVQMLot::kConstructing, 0, cIVQMLot::kUnknownCause);
    tower->SetState(cIVQMLot::kOccupied, 0, cIVQMLot::kUnknownCause);
    tower->SetPopulation(0x1010, 2);
    tower->SetRandomNumber(0);
    tower->AddTravelPopulation(tower);
    tower->UpdateTrafficVolume();

    ASSERT_FALSE(tower->GetTripDataList().empty());
    for (const cVQMTripData& trip : tower->GetTripDataList())
        EXPECT_EQ(trip.mDestinationKind, 0);
    EXPECT_EQ(CountsByStrategy(tower->GetTripDataList()), (std::vector<uint32>{2, 0, 0}));
}

TEST_F(LotTrips, VacantFreightLotsKeepOneLeadingPlaceholder)
{
    mZones.mZone = 8;
    cJXAutoRefCount<cVQMLot> lot = MakeLot(10, 10, 1, 1);
    std::list<cVQMTripData>& trips = lot->GetTripDataList();
    cVQMTripData real;
    real.mCount = 5;
    real.mDestinationKind = kFreight;
    trips = {real, real};
    // The lot has no building, so both real records give way to one placeholder of count 1.
    lot->UpdateTrafficVolume();
    ASSERT_EQ(trips.size(), 1u);
    EXPECT_EQ(trips.front().mFlags, cVQMTripData::kFlagPlaceholder);
    EXPECT_EQ(trips.front().mDestinationKind, kFreight);
    EXPECT_EQ(trips.front().mCount, 1u);

    trips.push_back(real);
    lot->UpdateTrafficVolume();
    // A placeholder already leads the list, so this update neither adds another nor drops the
    // record behind it.
    EXPECT_EQ(trips.size(), 2u);

    // Without road access the records are left alone.
    mOccupants.mCells.clear();
    cJXAutoRefCount<cVQMLot> cutOff = MakeLot(30, 30, 1, 1);
    cutOff->GetTripDataList() = {real};
    cutOff->UpdateTrafficVolume();
    EXPECT_EQ(cutOff->GetTripDataList().front().mCount, 5u);
}

TEST_F(LotTrips, TripCapacitiesChangeOnlyBeyondATenth)
{
    cJXAutoRefCount<cVQMLot> lot = MakeLot(10, 10, 1, 1);
    cIKZPropertyHolder* holder = lot->AsPropertyHolder();

    class cJobs : public cUncounted<cNullVQMLot>
    {
    public:
        explicit cJobs(float jobs) : mJobs(jobs) {}
        // Writes entry 1 alone; the others keep what the caller put there.
        void GetJobs(float* jobs) override { jobs[1] = mJobs; }
        float mJobs;
    };
    cJobs slight(109.0f);
    lot->ResetTravelPopulation();
    mTraffic.SetMaxTripCapacity(holder, 0, 100);
    lot->AddTravelPopulation(&slight);
    // 109 jobs differ from the stored 100 by 9, within a tenth, so the capacity stays. The 3 jobs
    // added next make 112, which is beyond it and is stored.
    EXPECT_EQ(mTraffic.GetMaxTripCapacity(holder, 0), 100u);

    cJobs more(3.0f);
    lot->AddTravelPopulation(&more);
    EXPECT_EQ(mTraffic.GetMaxTripCapacity(holder, 0), 112u);
    EXPECT_FLOAT_EQ(lot->GetTravelJobs(1), 112.0f);
    EXPECT_EQ(lot->GetTravelJobs(4), 0.0f);
}

TEST_F(LotTrips, BusinessUnitsHoldEachLotOnce)
{
    cJXAutoRefCount<cVQMBusinessUnit> unit(new cVQMBusinessUnit);
    cJXAutoRefCount<cVQMLot> lot = MakeLot(10, 10, 1, 1);
    unit->Add(lot);
    // Clears the lot's side of the link only. Adding it again must restore that side without
    // listing the lot twice.
    lot->SetUnit(nullptr);
    unit->Add(lot);
    EXPECT_EQ(unit->GetMembers().size(), 1u);
    EXPECT_EQ(lot->GetUnit(), static_cast<cIVQMBusinessUnit*>(unit));

    lot->SetTravelDesignate(lot);
    // Shutting the lot down parts it from its unit and its designate.
    lot->Shutdown();
    EXPECT_TRUE(unit->GetMembers().empty());
    EXPECT_EQ(lot->GetUnit(), nullptr);
    EXPECT_EQ(lot->GetTravelDesignate(), nullptr);
}
} // namespace
