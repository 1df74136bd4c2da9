// Commuters on the generated data folder's traffic tuning: from a home
// beside a road to a work place along it, each trip searched as the traffic
// simulator's cycle searches it, by the commuter's travel strategy.
#include "Platform/StarterData/Simulation/GameDataSimulators.h"
#include "VQMNetworks/Pieces/cIVQMNetworkManager.h"
#include "VQMRes/Exemplars/cKZResExemplar.h"
#include "VQMSim/tests/Traffic/TripsFixture.h"

#include <gtest/gtest.h>

namespace
{
using Traffic = cVQMTrafficSimulator;
constexpr uint8 kWalk = Traffic::kTravelTypePedestrian;
constexpr uint8 kRoad = cIVQMNetworkManager::kRoad;
// The fixture's home lot, beside the road.
constexpr int kHomeX = 3;
constexpr int kLotRow = 3;
constexpr int kRoadRow = 2;

// A road along row 2 that people walk and cars drive, the home beside it,
// and the simulator on the folder's traffic tuning.
class GameDataCommutes : public TripsTest
{
protected:
    void SetUp() override
    {
        TripsTest::SetUp();
        // The tuning the folder writes, read as the game reads it, with the
        // estimate the simulator starts with.
        GameDataFolder::FillTrafficTuning(*mFolderTuning);
        mResources.mObjects[{cIKZResExemplar::kType, Traffic::kTuningGroup, Traffic::kTuningInstance}] =
            static_cast<cIKZResExemplar*>(mFolderTuning);
        mSimulator->mTuning.mfHeuristicWeight =
            cJXAutoRefCount<Traffic>(new Traffic(1))->GetTuning().mfHeuristicWeight;
        mSimulator->ReadSimulatorTunableValues();
        for (int x = 0; x < mCity.mCellCountX; ++x)
        {
            *mSimulator->GetPathNodeInfo(x, kRoadRow) = Traffic::PathNodeInfo();
            Lay(x, kRoadRow, kWalk, kAllPaths, 0.0f, kRoad);
            Lay(x, kRoadRow, kCar, kAllPaths, 0.0f, kRoad);
        }
    }
    // The only jobs are in the lot that many cells east of the home.
    void OfferWorkCellsAway(int cells)
    {
        const int x = kHomeX + cells;
        mWork->mCells = {x, kLotRow, x, kLotRow};
        for (uint8& flags : mSimulator->mDestinationFlags)
            flags = 0;
        mSimulator->mDestinationFlags[mSimulator->DestinationFlagIndex(x, kLotRow)] = 1;
        mSimulator->mDestinationCounts[0] = 1;
    }
    // The travel types of one commuter's trip to work by the strategy.
    uint32 CommuteBy(uint8 strategy)
    {
        ForgetReplays();
        Trip trip;
        trip.mCount = 1;
        trip.mDestinationKind = 0;
        trip.mTravelStrategy = strategy;
        EXPECT_EQ(SearchFromHome(trip), 1);
        return trip.mTravelTypesUsed;
    }

    cJXAutoRefCount<cKZResExemplar> mFolderTuning{new cKZResExemplar};
};
} // namespace

// Walking pays to set out as driving does: a commuter takes the car where
// the drive is quicker than the walk by more than what getting the car out
// costs, and walks the last few cells to work. The first strategy favours
// transit, so its commuters walk where there is no transit; the second
// favours the car.
TEST_F(GameDataCommutes, CommutersDriveWhereTheCarIsQuickerAndWalkNextDoor)
{
    constexpr uint32 kWalked = 1u << kWalk, kDriven = 1u << kCar;
    struct Case
    {
        uint8 strategy;
        int cells;
        uint32 travelTypes;
    };
    const Case cases[] = {
        {0, 1, kWalked}, {0, 4, kWalked},  {0, 12, kWalked}, {1, 1, kDriven},
        {1, 4, kDriven}, {1, 12, kDriven}, {2, 1, kWalked},  {2, 2, kWalked},
        {2, 3, kDriven}, {2, 5, kDriven},  {2, 12, kDriven},
    };
    for (const Case& c : cases)
    {
        OfferWorkCellsAway(c.cells);
        EXPECT_EQ(CommuteBy(c.strategy), c.travelTypes)
            << "strategy " << int(c.strategy) << ", work " << c.cells << " cells away";
    }
}
