#include "HBFrame/Halberd/cJXMessage2Standard.h"
#include "VQM000App/City/cVQMZoneManager.h"
#include "VQM000App/tests/City/CityFileFixture.h"
#include "VQM000App/tests/City/PoweredAnimationFixture.h"
#include "VQM000App/tests/City/ThroughRoadPiece.h"
#include "VQMLib/Utility/cVQMLimitTimer.h"
#include "VQMLib/tests/Properties/FakeExemplar.h"
#include "VQMLib/tests/Utility/NullVQMLot.h"
#include "VQMSim/Lots/cVQMLot.h"
#include "VQMSim/Simulator/cVQMSimulator.h"
#include "VQMSim/Traffic/cVQMTrafficSimulator.h"
#include "VQMSim/Traffic/cVQMTripData.h"

#include <algorithm>

namespace
{
// Homes and shops on the real lot manager's lots beside a road of pieces in
// the real occupant manager, with the real traffic simulator routing their
// commutes. No lot developer raises buildings yet, so the lots are made
// occupied, and given residents and jobs, by hand.
class CommutingCityTest : public PoweredAnimationTest
{
protected:
    using TrafficSim = cVQMTrafficSimulator;
    using Trip = cVQMTripData;
    static constexpr int kRoadRow = 8;
    static constexpr int kRoadFirstCell = 2;
    static constexpr int kRoadLastCell = 14;
    // Two by two lots: homes south of the road, shops north of it.
    static constexpr int kHomeColumns[] = {2, 6, 10};
    static constexpr int kShopColumns[] = {4, 12};
    static constexpr uint32 kResidents = 0x1010;
    static constexpr uint32 kWalking = 0;
    static constexpr uint32 kDriving = 1;

    // Residents or jobs of wealth 1 for a lot's travel population.
    class cTravellers : public cUncounted<cNullVQMLot>
    {
    public:
        const PopulationGroups& GetPopulations() const override { return mGroups; }
        void GetJobs(float* jobs) override
        {
            cNullVQMLot::GetJobs(jobs);
            jobs[1] = mJobs;
        }
        PopulationGroups mGroups;
        float mJobs = 0.0f;
    };

    void SetUp() override
    {
        cGroundDirector::sbTraffic = true;
        mAlsoReal.insert({TrafficSim::kCLSID, cVQMZoneManager::kCLSID});
        // Walkers and cars move on every network, slowing down as it fills;
        // without speeds nothing can be crossed.
        const cHBPersistResourceKey key{cIKZResExemplar::kType, TrafficSim::kTuningGroup,
                                        TrafficSim::kTuningInstance};
        mTrafficTuning = std::make_unique<cFakeExemplar>(key);
        mResources.mObjects[key] = mTrafficTuning.get();
        for (const auto& [travelType, speed] : {std::pair{kWalking, 5.0f}, std::pair{kDriving, 50.0f}})
            cKZPropertyHelp::SetPropertyValue(&mTrafficTuning->mProperties,
                                              TrafficSim::kPropMaximumSpeed + travelType,
                                              std::vector<float>(TrafficSim::kNetworkTypes, speed));
        cKZPropertyHelp::SetPropertyValue(&mTrafficTuning->mProperties,
                                          TrafficSim::kPropCongestionToSpeedCurve,
                                          std::vector<float>{0.0f, 1.0f, 2.0f, 0.25f});
        PoweredAnimationTest::SetUp();
        mResidents.mGroups = {{{kResidents, 10}}};
        mWorkplace.mJobs = 20.0f;
    }
    void TearDown() override
    {
        PoweredAnimationTest::TearDown();
        cGroundDirector::sbTraffic = false;
    }
    void HandToFurtherListeners(cIHBMessage2Standard* message) override
    {
        const uint32 type = message->GetType();
        if (std::find(TrafficSim::kSubscribedMessages.begin(), TrafficSim::kSubscribedMessages.end(), type) !=
            TrafficSim::kSubscribedMessages.end())
            Hand(City()->GetTrafficSimulator(), message);
    }

    TrafficSim* Traffic() { return dynamic_cast<TrafficSim*>(City()->GetTrafficSimulator()); }

    void LayRoad()
    {
        for (int x = kRoadFirstCell; x <= kRoadLastCell; ++x)
        {
            cJXAutoRefCount<cThroughRoadPiece> piece(new cThroughRoadPiece);
            piece->Init(CellCorners(x, kRoadRow).v);
            piece->SetNetworkFlag(1u << cIVQMNetworkManager::kRoad);
            piece->SetUsable(true);
            ASSERT_TRUE(City()->GetOccupantManager()->InsertOccupant(piece, 0));
        }
    }
    // A zoned two by two lot, occupied, its travel population added.
    void OccupiedLot(int x, int z, cIVQMZoneManager::ZoneType zone, cTravellers& travellers)
    {
        VQMCellRegion<int> cells({x, z, x + 1, z + 1});
        cells.SetRectInclusion({x, z, x + 1, z + 1}, true);
        EXPECT_TRUE(City()->GetZoneManager()->PlaceZone(cells, zone, true, true, false, true, false, nullptr,
                                                        nullptr, nullptr));
        cIVQMLot* made = nullptr;
        EXPECT_TRUE(City()->GetLotManager()->CreateLot(x, z, 2, 2, 0, made));
        auto* lot = dynamic_cast<cVQMLot*>(made);
        ASSERT_NE(lot, nullptr);
        lot->Release();
        lot->SetState(cIVQMLot::kOccupied, 1, cIVQMLot::kUnknownCause);
        // The first of the travel strategies, whatever their shares.
        lot->SetRandomNumber(0);
        lot->ResetTravelPopulation();
        lot->AddTravelPopulation(&travellers);
    }
    void BuildTown()
    {
        LayRoad();
        for (int x : kHomeColumns)
            OccupiedLot(x, kRoadRow + 1, cIVQMZoneManager::kLowDensityResidential, mResidents);
        for (int x : kShopColumns)
            OccupiedLot(x, kRoadRow - 2, cIVQMZoneManager::kLowDensityCommercial, mWorkplace);
        DeliverPosted();
    }
    std::list<Trip> TripsOfHome(int x)
    {
        cIVQMLot* lot = City()->GetLotManager()->GetLot(x, kRoadRow + 1, false);
        EXPECT_NE(lot, nullptr) << x;
        return lot ? lot->AsTrafficSource()->GetTripDataList() : std::list<Trip>();
    }
    // Days of the clock until the cycle has been through its full searches.
    void RunTripSearches()
    {
        cJXAutoRefCount<cJXMessage2Standard> day(new cJXMessage2Standard());
        day->SetType(cVQMSimulator::kMsgNewDay);
        bool searched = false;
        for (int days = 0; days < 400; ++days)
        {
            Hand(City()->GetTrafficSimulator(), day);
            DeliverPosted();
            const bool searching = Traffic()->GetCyclePhase() == 18;
            if (searched && !searching)
                return;
            searched = searched || searching;
        }
        FAIL() << "the cycle never finished its full searches";
    }
    // The confirmation state alone, as the next pass begins it.
    void RunConfirmation()
    {
        Traffic()->EnterCycleState(16);
        while (Traffic()->GetCyclePhase() == 16)
            Traffic()->WorkOnSimCycle(cVQMLimitTimer(1000.0f));
    }

    cTravellers mResidents;
    cTravellers mWorkplace;
    std::unique_ptr<cFakeExemplar> mTrafficTuning;
};

TEST_F(CommutingCityTest, EveryCommuteIsRoutedAndConfirmedAgainAfterTheCityIsReopened)
{
    ASSERT_NE(Traffic(), nullptr) << "made by class";
    DeliverPosted();
    BuildTown();
    // A new city's first pass finds no destinations: the commute map is
    // refreshed after its searches.
    RunTripSearches();
    RunTripSearches();
    std::map<int, std::list<Trip>> routed;
    for (int x : kHomeColumns)
    {
        const std::list<Trip> trips = TripsOfHome(x);
        ASSERT_EQ(trips.size(), 1u) << x;
        EXPECT_EQ(trips.front().mTripState, Trip::kStateRouted) << x;
        EXPECT_FALSE(trips.front().mRoute.empty()) << x;
        EXPECT_GT(Traffic()->GetTripLengthMap()->GetCellValue(x, kRoadRow + 1), 0) << x;
        routed[x] = trips;
    }
    const uint32 phase = Traffic()->GetCyclePhase();

    auto [first, second] = SaveLoadSave();
    // The traffic simulator comes back from its own record: the cycle where
    // it stood and the maps it had drawn.
    EXPECT_TRUE(first.contains({TrafficSim::kCLSID, 0x299B2D1B, 0}));
    EXPECT_EQ(Traffic()->GetCyclePhase(), phase);
    for (int x : kHomeColumns)
        EXPECT_GT(Traffic()->GetTripLengthMap()->GetCellValue(x, kRoadRow + 1), 0) << x;
    // Road pieces forget their path connections on loading; every other
    // record comes back as it was saved.
    for (tRecords* records : {&first, &second})
        std::erase_if(*records,
                      [](const auto& record) { return record.first.type == cThroughRoadPiece::kCLSID; });
    EXPECT_EQ(second, first);
    ForgetPostsOfClosedCity();
    DeliverPosted();
    for (int x : kHomeColumns)
        EXPECT_EQ(TripsOfHome(x), routed[x]) << x;
    RunConfirmation();
    // Every fourth source is merged instead of confirmed in a pass, and a
    // merged source searches its routes again.
    int confirmed = 0;
    for (int x : kHomeColumns)
    {
        const std::list<Trip> trips = TripsOfHome(x);
        ASSERT_FALSE(trips.empty()) << x;
        const Trip& trip = trips.front();
        EXPECT_NE(trip.mTripState, Trip::kStateNeedsFullSearch) << x;
        confirmed += trip.mTripState == Trip::kStateRouted ? 1 : 0;
    }
    EXPECT_GE(confirmed, 2);
}
} // namespace
