/*
 * Checks how single automata are put on a network piece and taken off again. A spawn passes
 * through several gates in turn: the lane's stored time against its rate, an empty lane, a model,
 * an entry edge with a path to the exit, and a trip that starts; trains add a car count and a
 * distance to other trains. Further tests compare the smoothed count on a piece with the desired
 * density, which decides between spawning and recalling. Most call one step directly on a laid
 * tile, with times and chances set so that the outcome is fixed.
 */
#include "VQMAutomata/TrafficEffects/cVQMTrafficEffectManager.h"
#include "VQMAutomata/tests/TrafficManager/TrafficPopulateWorld.h"

#include <gtest/gtest.h>

#include <cmath>

namespace
{
using TrafficManagerPopulateSpawn = TrafficPopulateFixture;
using eSpawnNetwork = cIVQMNetworkOccupant::eNetworkType;

TEST_F(TrafficManagerPopulateSpawn, PiecesTakeTheFirstNetworkTypeOfTheirPathType)
{
    struct Case
    {
        const char* name;
        std::initializer_list<eSpawnNetwork> types;
        // Indexed by path type, 0 to 4; -1 means that the piece offers no network for that path
        // type.
        int32 expected[5];
    };
    using N = cIVQMNetworkManager;
    // Precedence comes from the network type and not from the order in the list: the highway wins
    // although the road is named first. Path types 1 and 2 give the same answer in each case, 3
    // accepts rail and 4 subway, while a one-way road alone gives none.
    const Case cases[] = {
        {"highway over road", {N::kRoad, N::kHighway}, {-1, N::kHighway, N::kHighway, -1, -1}},
        {"avenue over street", {N::kStreet, N::kAvenue}, {-1, N::kAvenue, N::kAvenue, -1, -1}},
        {"road", {N::kRoad}, {-1, N::kRoad, N::kRoad, -1, -1}},
        {"street", {N::kStreet}, {-1, N::kStreet, N::kStreet, -1, -1}},
        {"one-way road only", {N::kOneWayRoad}, {-1, -1, -1, -1, -1}},
        {"rail", {N::kRail}, {-1, -1, -1, N::kRail, -1}},
        {"subway", {N::kSubway}, {-1, -1, -1, -1, N::kSubway}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        cPopulatePiece piece;
        piece.SetTypes(c.types);
        for (uint32 pathType = 0; pathType < 5; ++pathType)
            EXPECT_EQ(mManager.ChooseNetworkTypeForPathType(&piece, pathType), c.expected[pathType])
                << pathType;
    }
}

TEST_F(TrafficManagerPopulateSpawn, SmoothedValuesMoveTowardTheCountByTheElapsedTime)
{
    tVQMTrafficTileInfo& tile = Map().Lay(0, 0, &mRoad);
    Map().mSmoothed[{&mRoad, 1}] = 4.0f;
    Map().mCounts[{&mRoad, 1}] = 2;
    mManager.PopulateNetworkOccupant(&mRoad, &tile, 0, 0, 500.0f);
    // In 500 ms the value covers a third of the way from 4 to the count of 2: 4 - 2 / 3 = 10 / 3.
    EXPECT_NEAR((Map().mSmoothed[{&mRoad, 1}]), 10.0f / 3.0f, 1e-5f);

    // The scan of one layer smooths every lane by the current layer's time.
    const cPopulateMap::tLaneKey lane{&mRoad, 5, 3, 1, 3};
    Map().mLaneSmoothed[lane] = 4.0f;
    Map().mLaneCounts[lane] = 2;
    // The time comes from the entry of the selected layer and is not an argument of the call, so
    // layer 5 has to be current and hold 500 ms to give the same step as above.
    mManager.SelectLayer(5);
    mManager.SetLayerElapsed(5, 500.0f);
    mManager.PopulateNetworkOccupant(&mRoad, &tile, 5, 0, 0, 1.0f, 1.0);
    EXPECT_NEAR(Map().mLaneSmoothed[lane], 10.0f / 3.0f, 1e-5f);
}

TEST_F(TrafficManagerPopulateSpawn, ALaneSpawnsOnlyWhenItsTickReachesItsRateAndItIsEmpty)
{
    tVQMTrafficTileInfo& tile = Map().Lay(0, 0, &mRoad);
    const uint32 key = PathKey(1, 0, 0, 2);
    // At 0.5 automata per second a spawn is due after 2 seconds, and this call brings the lane to
    // 1.
    EXPECT_FALSE(mManager.MaybeSpawnAutomaton(&mRoad, &tile, 1, 0, 2, 1000.0f, 0.5, 1.0f));
    EXPECT_TRUE(mManager.mCreated.empty());
    // The second call completes the 2 seconds but finds the lane occupied. The stored time is
    // kept, which is why the third call spawns although it adds 0 ms.
    Map().mOnLane[key] = 1;
    EXPECT_FALSE(mManager.MaybeSpawnAutomaton(&mRoad, &tile, 1, 0, 2, 1000.0f, 0.5, 1.0f)) << "lane taken";
    EXPECT_TRUE(mManager.mCreated.empty());
    Map().mOnLane[key] = 0;
    EXPECT_TRUE(mManager.MaybeSpawnAutomaton(&mRoad, &tile, 1, 0, 2, 0.0f, 0.5, 1.0f));
    ASSERT_EQ(mManager.mCreated.size(), 1u);

    cPopulateCar* car = mManager.mCreated.front();
    EXPECT_EQ(car->mGroup, cTrafficManagerUnderTest::kGroup);
    EXPECT_EQ(car->mpTripPiece, &mRoad);
    EXPECT_EQ(car->GetPathKey(), key);
    EXPECT_EQ(car->GetPopulateLayer(), 1u);
    // The car starts where its path enters the cell: x = 0 on edge 0, and z = 8, the middle of a
    // 16 metre cell.
    EXPECT_FLOAT_EQ(car->Position().x, 0.0f);
    EXPECT_FLOAT_EQ(car->Position().z, 8.0f);
    EXPECT_FLOAT_EQ(car->GetOpacity(), 0.0f) << "it fades in";
    EXPECT_TRUE(mManager.mCarCounts.empty()) << "not a train";
}

TEST_F(TrafficManagerPopulateSpawn, ASpawnWhoseTripCannotStartLeavesNoAutomaton)
{
    tVQMTrafficTileInfo& tile = Map().Lay(0, 0, &mRoad);
    mManager.mbTripsStart = false;
    EXPECT_FALSE(mManager.MaybeSpawnAutomaton(&mRoad, &tile, 1, 0, 2, 5000.0f, 1.0, 1.0f));
    // The automaton is made before its trip is tried, so a failed start still leaves an entry
    // here, marked for removal.
    ASSERT_EQ(mManager.mCreated.size(), 1u);
    EXPECT_TRUE(mManager.mCreated.front()->CheckAutomataFlag(cVQMAutomaton::kFlagMarkedForRemove));

    mManager.mbTripsStart = true;
    // A missing model stops the spawn earlier, before anything is made, and the count of created
    // automata stays at 1.
    mManager.mbHasExemplar = false;
    EXPECT_FALSE(mManager.MaybeSpawnAutomaton(&mRoad, &tile, 1, 0, 2, 5000.0f, 1.0, 1.0f)) << "no model";
    EXPECT_EQ(mManager.mCreated.size(), 1u);
}

TEST_F(TrafficManagerPopulateSpawn, ASpawnEntersByTheEdgeThatReachesTheExit)
{
    struct Case
    {
        const char* name;
        uint8 connected;
        uint8 asked;
        uint8 expected;
    };
    // Exit edge 2; the path set's paths follow the connections.
    const Case cases[] = {
        {"the asked edge", 1, 1, 1},
        {"else the opposite edge", 0, 3, 0},
        {"else any other edge", 3, 1, 3},
        {"else a path from inside the cell", VQMPathKey::kNoEdge, 1, VQMPathKey::kNoEdge},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        Paths paths = NewSet();
        Lay(*paths, PathKey(1, 0, c.connected, 2), {{1, 0, 1}, {16, 0, 8}});
        cPopulatePiece piece;
        piece.SetTypes({cIVQMNetworkManager::kRoad});
        // A path that begins inside the cell has no entry edge to connect; it appears in the path
        // set alone.
        if (c.connected != VQMPathKey::kNoEdge)
            piece.Connect(1, c.connected, 2);
        piece.mpPiecePaths = paths.operator->();
        tVQMTrafficTileInfo& tile = Map().Lay(0, 0, &piece);
        mManager.mCreated.clear();
        // Called directly, without an elapsed time or a rate, so the choice of edge is tested
        // apart from the timing of spawns.
        mManager.SpawnAutomaton(&piece, &tile, 1, c.asked, 2, 1.0f);
        ASSERT_EQ(mManager.mCreated.size(), 1u);
        EXPECT_EQ(mManager.mCreated.back()->GetPathKey(), PathKey(1, 0, c.expected, 2));
    }
}

TEST_F(TrafficManagerPopulateSpawn, TrainsAskForCarsByWeightWithinTheirGroupsRange)
{
    struct Case
    {
        uint32 layer;
        float weight;
        uint32 cars;
    };
    // Layer 5 runs group 0x4216 (5 to 8 cars), layer 4 group 0x4215 (3 to 8).
    const Case cases[] = {{5, 95.0f, 5}, {5, 200.0f, 8}, {5, 130.0f, 6}, {4, 45.0f, 3}, {4, 95.0f, 4}};
    cVQMAutomataManager::sTuningParams.mSpawnLimit = 20;
    tVQMTrafficTileInfo& tile = LayRail();
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.layer << " " << c.weight);
        mManager.mCarCounts.clear();
        // The elapsed time of 1e6 ms is far beyond what a rate of 1 needs, so each case is due to
        // spawn at once.
        EXPECT_TRUE(mManager.MaybeSpawnAutomaton(&mRail, &tile, c.layer, 0, 2, 1e6f, 1.0, c.weight));
        ASSERT_EQ(mManager.mCarCounts.size(), 1u);
        EXPECT_EQ(mManager.mCarCounts.front(), c.cars);
    }
}

TEST_F(TrafficManagerPopulateSpawn, ATrainNearThePieceHoldsBackTheTrainLayersOnly)
{
    tVQMTrafficTileInfo& tile = LayRail();
    struct Case
    {
        float x;
        bool blocked;
    };
    // Cells 3 to 7 are within two cells of the piece's cell 5.
    const Case cases[] = {
        {3.0f * 16.0f, true}, {7.9f * 16.0f, true}, {8.0f * 16.0f, false}, {2.9f * 16.0f, false}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.x);
        cJXAutoRefCount<cTrafficManagerCar> train = [&]
        {
            cJXAutoRefCount<cTrafficManagerCar> made(new cTrafficManagerCar(&mManager));
            made->Place(c.x, 5.5f * 16.0f);
            made->mbTrain = true;
            mManager.List(made);
            return made;
        }();
        // Created automata pile up over the cases, so the check looks at the growth and not at the
        // total.
        const size_t before = mManager.mCreated.size();
        EXPECT_EQ(mManager.MaybeSpawnAutomaton(&mRail, &tile, 5, 0, 2, 1e6f, 1.0, 100.0f), !c.blocked);
        EXPECT_EQ(mManager.mCreated.size(), before + (c.blocked ? 0 : 1));
        // The train is taken out again so that the next case meets just its own.
        mManager.RemoveAutomaton(train, true);
    }
}

// Densities that ask for half the capacity of the road's cell, with spawn
// and recall sure to happen whenever allowed.
class TrafficManagerPopulateDensity : public TrafficPopulateFixture
{
protected:
    void SetUp() override
    {
        // The base set-up has to run first, since the values below replace parts of what it
        // prepares.
        TrafficPopulateFixture::SetUp();
        mCity.mPopulateSimulator.mfCapacity = 20.0f;
        // Clearing the table first leaves entry 0 to exit 2 as the single connection that asks for
        // traffic: 10 against a capacity of 20.
        mManager.mDensities[1] = {};
        mManager.mDensities[1][0][2] = 10.0f;
        auto& road = cVQMAutomataManager::sTuningParams.mSpawnRecall[cVQMAutomataTuningParams::kNetworkRoad];
        // A chance of 1 takes the luck out of spawning and recalling. The huge ratio limit does
        // not hold a spawn back, and an excess of 0 lets a recall happen as soon as the desired
        // density is passed.
        road.mValues[cVQMTrafficAutomataManager::kSpawnChance] = 1.0f;
        road.mValues[cVQMTrafficAutomataManager::kSpawnRatioLimit] = 1e9f;
        road.mValues[cVQMTrafficAutomataManager::kRecallChance] = 1.0f;
        road.mValues[cVQMTrafficAutomataManager::kRecallExcess] = 0.0f;
    }
    // A faded-in car of the road type standing on the tile.
    cJXAutoRefCount<cPopulateCar> Resident(tVQMTrafficTileInfo& tile)
    {
        cJXAutoRefCount<cPopulateCar> car(new cPopulateCar(&mManager));
        car->Stand(&mRoad, PathKey(1, 0, 0, 2));
        // Recall passes over automata that do not control themselves or have not fully faded in,
        // so the resident needs both this flag and full opacity to be a candidate.
        car->SetAutomataFlag(cVQMAutomaton::kFlagSelfControlling, true);
        car->SetOpacity(1.0f, 0.0f);
        mManager.List(car);
        tile.automata.push_back(car);
        return car;
    }
};

TEST_F(TrafficManagerPopulateDensity, SpawnsBelowTheDesiredDensityRecallsAboveItAndSparesAccidents)
{
    // Inner cells 9 to 11, outer ring 8 and 12.
    mManager.GetTrafficEffects()->CreateEffect(10, 10, 2, nullptr);
    struct Case
    {
        const char* name;
        int x;
        float smoothed;
        bool spawned;
        bool recalled;
    };
    // Desired: the curve (0, 0) to (1, 1) at 10 / 20.
    const Case cases[] = {
        {"below", 0, 0.25f, true, false},
        {"at", 0, 0.5f, true, false},
        {"above", 0, 2.0f, false, true},
        {"accident, below", 11, 0.25f, false, false},
        {"accident, above", 11, 2.0f, false, false},
        {"accident's outer ring, above", 12, 2.0f, true, false},
        {"beside the accident, above", 13, 2.0f, false, true},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        // A new tile for each case, so that a resident marked in an earlier case is not counted
        // here.
        tVQMTrafficTileInfo tile;
        tile.piece = &mRoad;
        cJXAutoRefCount<cPopulateCar> resident = Resident(tile);
        Map().mSmoothed[{&mRoad, 1}] = c.smoothed;
        mManager.mCreated.clear();
        // An elapsed time of 0 keeps the smoothed value exactly as the case set it, instead of
        // moving it toward the count.
        mManager.PopulateNetworkOccupant(&mRoad, &tile, c.x, 10, 0.0f);
        EXPECT_EQ(mManager.mCreated.size(), c.spawned ? 1u : 0u);
        EXPECT_EQ(resident->CheckAutomataFlag(cVQMAutomaton::kFlagMarkedForRemove), c.recalled);
        // The list is empty when nothing was spawned, and front() must not be called on an empty
        // vector.
        if (c.spawned)
        {
            EXPECT_EQ(mManager.mCreated.front()->GetPathKey(), PathKey(1, 0, 0, 2));
        }
    }
}

TEST_F(TrafficManagerPopulateDensity, OnlyFadedInSelfControlledOrdinaryAutomataAreRecalled)
{
    struct Case
    {
        const char* name;
        uint32 flagsOn;
        uint32 flagsOff;
        float opacity;
        uint32 pathType;
        bool recalled;
    };
    // The first row is an automaton that may be recalled. Each later row changes a single
    // property, so a failure points to the condition concerned.
    const Case cases[] = {
        {"ordinary", 0, 0, 1.0f, 1, true},
        {"other path type", 0, 0, 1.0f, 2, false},
        {"not self controlled", 0, cVQMAutomaton::kFlagSelfControlling, 1.0f, 1, false},
        {"emergency", cVQMAutomaton::kFlagEmergency, 0, 1.0f, 1, false},
        {"collision class", cVQMAutomaton::kFlagCollisionClass, 0, 1.0f, 1, false},
        {"attracted", cVQMAutomaton::kFlagAttracted, 0, 1.0f, 1, false},
        {"fading in", 0, 0, 0.9f, 1, false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        tVQMTrafficTileInfo tile;
        cJXAutoRefCount<cPopulateCar> car = Resident(tile);
        // Resident already placed the car on path type 1; standing it again gives it the case's
        // path type, while the cell and edges stay the same.
        car->Stand(&mRoad, PathKey(c.pathType, 0, 0, 2));
        car->SetAutomataFlag(c.flagsOn, true);
        car->SetAutomataFlag(c.flagsOff, false);
        // Opacity must have reached 1 for a recall; 0.9 still counts as fading in.
        car->SetOpacity(c.opacity, 0.0f);
        mManager.RecallAutomatonFromNetwork(&tile, 1);
        EXPECT_EQ(car->CheckAutomataFlag(cVQMAutomaton::kFlagMarkedForRemove), c.recalled);
    }
}

TEST_F(TrafficManagerPopulateSpawn, OneLayerSpawnsWhereNoPathLeadsInOrTrafficComesFromOffScreen)
{
    // Layer 4: trains of path type 3, by lane rate.
    cVQMAutomataManager::sTuningParams.mfDensityRateD = 1000.0f;
    tVQMTrafficTileInfo& tile = LayRail();
    mManager.mDensities[4] = {};
    // Traffic is asked for from edge 0 to edge 2 alone, so the one neighbour that matters is the
    // cell before edge 0, at (4, 5).
    mManager.mDensities[4][0][2] = 1.0f;
    mManager.SelectLayer(4);
    // A very long waiting time makes the lane due on its first visit, which leaves the neighbour
    // to decide whether a spawn happens.
    mManager.SetLayerElapsed(4, 1e6f);
    struct Case
    {
        const char* name;
        VQMRect<int> visible;
        bool neighbor;
        bool spawned;
    };
    // The first view begins at x = 5 and so hides the neighbour at x = 4. In the last case traffic
    // could drive in from a visible neighbour, and nothing is spawned out of thin air.
    const Case cases[] = {
        {"neighbour off screen", {5, 0, 9, 9}, true, true},
        {"neighbour without network", {0, 0, 9, 9}, false, true},
        {"neighbour on screen with network", {0, 0, 9, 9}, true, false},
    };
    cPopulatePiece before;
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        Map().mVisible = c.visible;
        // Taking the neighbour away first stops a piece laid by an earlier case from reaching the
        // case without network.
        Map().mTiles.erase({4, 5});
        if (c.neighbor)
            Map().Lay(4, 5, &before);
        mManager.mCreated.clear();
        // Lane time stored by an earlier case would otherwise carry over into this one.
        Map().mLaneTicks.clear();
        mManager.PopulateNetworkOccupant(&mRail, &tile, 4, 5, 5, 1.0f, 1.0);
        EXPECT_EQ(mManager.mCreated.size(), c.spawned ? 1u : 0u);
    }
    // Across edge 0 the piece lets traffic in from off screen; across edge
    // 2 an ordinary piece does not.
    before.mNetworkFlag = cVQMTrafficAutomataManager::kOffscreenEntryNetworkFlag;
    cPopulatePiece after;
    Map().Lay(6, 5, &after);
    // The last case left the neighbour on screen with network, so it is the piece's flag that
    // makes edge 0 an entry here. The piece across edge 2 is just as visible but has no such flag.
    EXPECT_TRUE(mManager.IsOffscreenEntryEdge(&tile, 5, 5, 0));
    EXPECT_FALSE(mManager.IsOffscreenEntryEdge(&tile, 5, 5, 2));
}
} // namespace
