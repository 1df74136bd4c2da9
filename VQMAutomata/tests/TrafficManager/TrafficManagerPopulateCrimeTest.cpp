/*
 * Checks how crime incidents turn into criminals on the network. The first tests call the crime
 * step for a single piece directly, with a count of incidents and a crime type; the later ones run
 * the whole incident pass, which looks for a piece at or next to an incident, places the criminal
 * and marks the incident as shown. That mark is what keeps a later pass from showing the same
 * incident again.
 */
#include "VQMAutomata/tests/TrafficManager/TrafficPopulateWorld.h"

#include <gtest/gtest.h>

#include <vector>

namespace
{
// The vehicle kind's crime factor, 0.2, with the default 0.01 criminals
// per incident.
class TrafficManagerPopulateCrime : public TrafficPopulateFixture
{
protected:
    // A criminal of layer 8 standing on the tile.
    cJXAutoRefCount<cPopulateCar> Criminal(tVQMTrafficTileInfo& tile)
    {
        cJXAutoRefCount<cPopulateCar> car(new cPopulateCar(&mManager));
        car->SetPopulateLayer(cVQMTrafficAutomataManager::kCrimeLayer);
        // The car goes into the manager's list and the tile's automata, as the crime step counts
        // those on the tile.
        mManager.List(car);
        tile.automata.push_back(car);
        return car;
    }
    static cIVQMCrimeSimulator::tCrimeIncident Incident(int x, int z, uint32 type = 7)
    {
        cIVQMCrimeSimulator::tCrimeIncident incident;
        incident.x = x;
        incident.z = z;
        incident.crimeType = type;
        return incident;
    }
};

TEST_F(TrafficManagerPopulateCrime, ThreeIncidentsKeepOneCriminalAtTheirPiece)
{
    tVQMTrafficTileInfo& tile = Map().Lay(0, 0, &mRoad);
    // Three incidents at 0.01 criminals each come to 0.03, yet one whole criminal is placed.
    EXPECT_TRUE(mManager.PopulateNetworkOccupantForCrimeLayer(&mRoad, &tile, 3, 7, 1.0f));
    ASSERT_EQ(mManager.mCreated.size(), 1u);
    cPopulateCar* placed = mManager.mCreated.front();
    EXPECT_EQ(placed->mGroup, cVQMTrafficAutomataManager::kCriminalGroup);
    EXPECT_EQ(placed->GetPopulateLayer(), cVQMTrafficAutomataManager::kCrimeLayer);
    EXPECT_EQ(placed->mpTripPiece, &mRoad);
    EXPECT_EQ(placed->GetPathKey(), PathKey(1, 0, 0, 2));
    EXPECT_EQ(mManager.mCrimeTypesAsked, std::vector<uint32>{7});

    mManager.mCreated.clear();
    // Two criminals now stand where one is wanted. Nothing is created, the first on the tile stays
    // and the surplus one is marked for removal.
    cJXAutoRefCount<cPopulateCar> first = Criminal(tile);
    cJXAutoRefCount<cPopulateCar> second = Criminal(tile);
    EXPECT_FALSE(mManager.PopulateNetworkOccupantForCrimeLayer(&mRoad, &tile, 3, 7, 1.0f));
    EXPECT_TRUE(mManager.mCreated.empty());
    EXPECT_FALSE(first->CheckAutomataFlag(cVQMAutomaton::kFlagMarkedForRemove));
    EXPECT_TRUE(second->CheckAutomataFlag(cVQMAutomaton::kFlagMarkedForRemove));
}

TEST_F(TrafficManagerPopulateCrime, ACriminalNeedsAPathAndAnExemplarOfItsCrimeOrTheFirst)
{
    tVQMTrafficTileInfo& tile = Map().Lay(0, 0, &mRoad);
    mManager.mbHasExemplar = false;
    EXPECT_FALSE(mManager.PopulateNetworkOccupantForCrimeLayer(&mRoad, &tile, 3, 7, 1.0f));
    // The incident's own type 7 is tried first, then type 1 as the fallback; with neither found,
    // no criminal is made.
    EXPECT_EQ(mManager.mCrimeTypesAsked, (std::vector<uint32>{7, 1}));

    // Models are available again, so the missing paths are the one thing left that can make the
    // next call fail.
    mManager.mbHasExemplar = true;
    cPopulatePiece bare;
    tVQMTrafficTileInfo& bareTile = Map().Lay(1, 0, &bare);
    EXPECT_FALSE(mManager.PopulateNetworkOccupantForCrimeLayer(&bare, &bareTile, 3, 7, 1.0f)) << "no paths";
    EXPECT_TRUE(mManager.mCreated.empty());
}

TEST_F(TrafficManagerPopulateCrime, VisibleIncidentsAreShownAtTheirCellOrTheFirstNeighbourWithNetwork)
{
    Map().mVisible = {0, 0, 9, 9};
    cPopulatePiece west;
    west.mpPiecePaths = mPaths.operator->();
    Map().Lay(4, 5, &west);
    Map().Lay(6, 4, &mRoad);
    // Cell (5, 5) itself has no piece, but two of its neighbours do. The incident at x = 20 lies
    // outside the visible 0 to 9, and the third is marked below as already shown.
    mCity.mCrime.mIncidents = {Incident(5, 5), Incident(20, 5), Incident(7, 7)};
    mCity.mCrime.mIncidents[2].visualsCreated = true;
    EXPECT_TRUE(mManager.PopulateCrimeLayer(1.0f));
    ASSERT_EQ(mManager.mCreated.size(), 1u);
    EXPECT_EQ(mManager.mCreated.front()->mpTripPiece, &west) << "(-1, 0) comes before (1, -1)";
    EXPECT_TRUE(mCity.mCrime.mIncidents[0].visualsCreated);
    EXPECT_FALSE(mCity.mCrime.mIncidents[1].visualsCreated) << "off screen";
}

TEST_F(TrafficManagerPopulateCrime, TheIncidentPassStaysOpenWhenTheBudgetRunsOut)
{
    Map().mVisible = {0, 0, 9, 9};
    Map().Lay(1, 1, &mRoad);
    mCity.mCrime.mIncidents = {Incident(1, 1), Incident(1, 1)};
    // Each reading of the clock moves it on by 5 ms, so time runs out after the first incident.
    // The false result says that the pass is unfinished, and the second incident stays unmarked
    // for a later call.
    mManager.SetMillisecondClock([this] { return mNowMs += 5; });
    EXPECT_FALSE(mManager.PopulateCrimeLayer(1.0f));
    EXPECT_TRUE(mCity.mCrime.mIncidents[0].visualsCreated);
    EXPECT_FALSE(mCity.mCrime.mIncidents[1].visualsCreated);

    mCity.mCrime.mIncidents.clear();
    EXPECT_TRUE(mManager.PopulateCrimeLayer(1.0f)) << "no incidents: complete";
}
} // namespace
