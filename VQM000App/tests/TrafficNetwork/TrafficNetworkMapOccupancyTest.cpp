#include "HBFrame/Jaxell/tests/Uncounted.h"
#include "VQM000App/tests/TrafficNetwork/TrafficNetworkMapWorld.h"
#include "VQMAutomata/Managers/cVQMAutomataManager.h"
#include "VQMLib/tests/Occupants/NullVQMBuildingOccupant.h"
#include "VQMLib/tests/Utility/NullVQMBuildingDevelopmentSimulator.h"
#include "VQMLib/tests/Utility/NullVQMLotManager.h"
#include "VQMLib/tests/Utility/UncountedLot.h"

#include <algorithm>
#include <array>
#include <map>
#include <memory>

namespace
{
// A lot with a building of a purpose and wealth, whose travel population
// is asked for one developer type.
class cOccupancyLot : public cUncountedLot
{
public:
    bool IsInLivableState() const override { return mbLivable; }
    WealthType GetOccupantWealth() const override { return mOccupantWealth; }
    cIVQMBuildingOccupant* GetBuilding() const override
    {
        return const_cast<cUncounted<cNullVQMBuildingOccupant>*>(&mBuilding);
    }
    uint16 GetTravelPopulation(uint32 developerType) const override
    {
        mAskedType = developerType;
        return mPopulation;
    }

    bool mbLivable = true;
    WealthType mOccupantWealth = 1;
    uint16 mPopulation = 0;
    mutable uint32 mAskedType = 0;
    cUncounted<cNullVQMBuildingOccupant> mBuilding;
};

class cOccupancyLotManager : public cUncounted<cNullVQMLotManager>
{
public:
    cIVQMLot* GetLot(int x, int z, bool originOnly) override
    {
        EXPECT_FALSE(originOnly);
        auto found = mLots.find({x, z});
        return found == mLots.end() ? nullptr : found->second.get();
    }
    std::map<std::pair<int, int>, std::unique_ptr<cOccupancyLot>> mLots;
};

// Developer types that tell purpose and wealth apart.
class cOccupancyDevelopment : public cUncounted<cNullVQMBuildingDevelopmentSimulator>
{
public:
    DeveloperType GetDeveloperType(PurposeType purpose, WealthType wealth) override
    {
        return DeveloperType(purpose * 16 + wealth);
    }
};

class TrafficNetworkMapOccupancyTest : public TrafficNetworkMapWorld
{
protected:
    void SetUp() override
    {
        TrafficNetworkMapWorld::SetUp();
        mSavedOccupancyTuning = cVQMAutomataManager::sTuningParams;
        WL::spLotManager = &mLots;
        WL::spBuildingDevelopmentSim = &mDevelopment;
        mMap->SeedRandom(7);
    }
    void TearDown() override
    {
        TrafficNetworkMapWorld::TearDown();
        cVQMAutomataManager::sTuningParams = mSavedOccupancyTuning;
    }

    cOccupancyLot& Building(int x, int z, int32 purpose, uint16 population, int32 wealth = 1)
    {
        auto& lot = mLots.mLots[{x, z}];
        lot = std::make_unique<cOccupancyLot>();
        lot->mBuilding.mProfile.mPurpose = purpose;
        lot->mBuilding.mProfile.mWealth = wealth;
        lot->mPopulation = population;
        return *lot;
    }
    tVQMTrafficTileInfo& UsableTile(cNetworkMapTestPiece& piece)
    {
        MakeUsable(piece);
        return *mMap->GetTileInfoByNetwork(&piece);
    }
    static void SetFlowFactor(float low, float high)
    {
        cVQMAutomataManager::sTuningParams.mfOccupancyLow = low;
        cVQMAutomataManager::sTuningParams.mfOccupancyHigh = high;
    }

    cVQMAutomataTuningParams mSavedOccupancyTuning;
    cOccupancyLotManager mLots;
    cOccupancyDevelopment mDevelopment;
};

using tMapOccupancy = std::array<uint16, 4>;

tMapOccupancy MapOccupancyOf(const tVQMTrafficTileInfo& tile)
{
    return {tile.occupancy[0], tile.occupancy[1], tile.occupancy[2], tile.occupancy[3]};
}

// Each side counts the first building within three cells, row by row; the
// -z side is not looked at.
TEST_F(TrafficNetworkMapOccupancyTest, EachSideCountsTheFirstLivableBuildingWithinReach)
{
    tVQMTrafficTileInfo& tile = UsableTile(Piece(kRoad, {10, 10, 10, 11}));
    Building(9, 10, 1, 120, 2);
    Building(8, 10, 1, 999);  // behind the first on the same row
    Building(9, 11, 1, 555);  // a later row of a side already answered
    Building(13, 11, 5, 300); // the third cell out on +x
    Building(14, 10, 1, 777); // out of reach
    Building(10, 12, 2, 40, 3);
    Building(10, 9, 1, 888); // the -z side
    tile.occupancy[1] = 5;

    mMap->UpdateRoadNeighborInfo(tile.piece, tile);
    EXPECT_EQ(MapOccupancyOf(tile), (tMapOccupancy{120, 0, 300, 40}));
    EXPECT_EQ(tile.purposeMask, 0x1u | 0x2u | 0x10u);
    EXPECT_EQ(tile.zoneClassMask, 0x7u);
    EXPECT_EQ(tile.wealthMask, 0x1u | 0x2u | 0x4u);
}

// Cells without a lot, with a lot that cannot be lived in or without a
// building are looked past; a building whose purpose is not counted ends
// the side's search without counting.
TEST_F(TrafficNetworkMapOccupancyTest, UnlivableLotsAreLookedPastAndUncountedPurposesEndTheSearch)
{
    cVQMAutomataManager::sTuningParams.mCellOccupancyMask2 = 0x1;
    tVQMTrafficTileInfo& tile = UsableTile(Piece(kRoad, {20, 20, 20, 20}));
    Building(19, 20, 1, 400).mbLivable = false;
    Building(18, 20, 5, 300);
    Building(17, 20, 1, 70);
    Building(21, 20, 1, 60);

    mMap->UpdateRoadNeighborInfo(tile.piece, tile);
    EXPECT_EQ(MapOccupancyOf(tile), (tMapOccupancy{0, 0, 60, 0}));
    EXPECT_EQ(tile.purposeMask, 0x1u | 0x10u);
    EXPECT_EQ(tile.zoneClassMask, 0x1u | 0x4u);

    // Without a lot manager nothing is found.
    WL::spLotManager = nullptr;
    mMap->UpdateRoadNeighborInfo(tile.piece, tile);
    EXPECT_EQ(MapOccupancyOf(tile), (tMapOccupancy{}));
    EXPECT_EQ(tile.purposeMask, 0u);
}

// The travel population is the lot's occupants': the developer type comes
// from the building's purpose and the lot's occupant wealth.
TEST_F(TrafficNetworkMapOccupancyTest, TravelIsAskedForThePurposeAndTheOccupantsWealth)
{
    tVQMTrafficTileInfo& tile = UsableTile(Piece(kRoad, {30, 30, 30, 30}));
    cOccupancyLot& lot = Building(29, 30, 6, 65535, 3);
    lot.mOccupantWealth = 2;
    EXPECT_TRUE(mMap->CheckCellOccupancy(29, 30, 0, tile));
    EXPECT_EQ(lot.mAskedType, 6u * 16 + 2);
    EXPECT_EQ(tile.occupancy[0], 65535);
    EXPECT_EQ(tile.wealthMask, 0x4u);
    EXPECT_FALSE(mMap->CheckCellOccupancy(-1, 30, 0, tile));
    EXPECT_FALSE(mMap->CheckCellOccupancy(64, 30, 0, tile));
}

struct tMapFlowCase
{
    const char* name;
    tMapOccupancy occupancy;
    float factor;
    uint16 flow[4][4];
};

// Flows share each edge's travel among the others, by integer division,
// times the factor, rounded and held to 16 bits.
TEST_F(TrafficNetworkMapOccupancyTest, FlowsSplitEachEdgesTravelAmongTheOthers)
{
    const tMapFlowCase cases[] = {
        {"two sides", {100, 0, 300, 0}, 1.0f, {{0, 0, 75, 0}, {}, {75, 0, 0, 0}, {}}},
        {"factor rounds", {100, 0, 300, 0}, 0.5f, {{0, 0, 38, 0}, {}, {38, 0, 0, 0}, {}}},
        {"shares divide first", {1, 2, 0, 0}, 1.0f, {}},
        {"saturates", {65535, 65535, 0, 0}, 3.0f, {{0, 65535, 0, 0}, {65535, 0, 0, 0}, {}, {}}},
        {"no travel", {0, 0, 0, 0}, 1.0f, {}},
    };
    tVQMTrafficTileInfo& tile = UsableTile(Piece(kRoad, {40, 40, 40, 40}));
    for (const tMapFlowCase& flowCase : cases)
    {
        SCOPED_TRACE(flowCase.name);
        SetFlowFactor(flowCase.factor, flowCase.factor);
        std::copy(flowCase.occupancy.begin(), flowCase.occupancy.end(), tile.occupancy);
        std::fill_n(&tile.flow[0][0], 16, uint16(9));
        mMap->UpdateNetworkOccupancyInfo(tile.piece, tile);
        for (int from = 0; from < 4; ++from)
            for (int to = 0; to < 4; ++to)
                EXPECT_EQ(tile.flow[from][to], flowCase.flow[from][to]) << from << " -> " << to;
    }
}

TEST_F(TrafficNetworkMapOccupancyTest, TheRandomFactorStaysWithinItsBounds)
{
    SetFlowFactor(0.5f, 0.7f);
    tVQMTrafficTileInfo& tile = UsableTile(Piece(kRoad, {40, 40, 40, 40}));
    for (int draw = 0; draw < 200; ++draw)
    {
        tile.occupancy[0] = 100;
        tile.occupancy[2] = 300;
        mMap->UpdateNetworkOccupancyInfo(tile.piece, tile);
        ASSERT_GE(tile.flow[0][2], 37);
        ASSERT_LE(tile.flow[0][2], 53);
        ASSERT_EQ(tile.flow[0][1], 0);
    }
}

// A -- B -- C along x, B passing straight through: A's +x edge gathers the
// open sides of B and of C, each weighed by the depth left.
TEST_F(TrafficNetworkMapOccupancyTest, TheWalkGathersTheDeadEndsAlongTheNetwork)
{
    cVQMAutomataManager::sTuningParams.mOccupancyDepth = 3;
    cNetworkMapTestPiece& a = Piece(kRoad, {10, 30, 10, 30});
    cNetworkMapTestPiece& b = Piece(kRoad, {11, 30, 11, 30});
    cNetworkMapTestPiece& c = Piece(kRoad, {12, 30, 12, 30});
    Paths through = PathsBetween(1, {{0, 2}});
    b.mpPiecePaths = through;
    tVQMTrafficTileInfo& tileA = UsableTile(a);
    tVQMTrafficTileInfo& tileB = UsableTile(b);
    tVQMTrafficTileInfo& tileC = UsableTile(c);
    std::copy_n(tMapOccupancy{900, 30, 900, 30}.begin(), 4, tileB.occupancy);
    std::copy_n(tMapOccupancy{900, 30, 60, 30}.begin(), 4, tileC.occupancy);

    uint16 gathered = 5;
    mMap->WalkNeighborOccupancy(&b, 2, 3, gathered);
    // B's open sides at 2/3, C's at 1/3.
    EXPECT_EQ(gathered, 5 + 20 + 20 + 10 + 20 + 10);

    // Without a path on through B the walk stops there.
    b.mpPiecePaths = nullptr;
    gathered = 0;
    mMap->WalkNeighborOccupancy(&b, 2, 3, gathered);
    EXPECT_EQ(gathered, 40);

    // The whole estimate: A's -x, -z and +z sides see nothing.
    b.mpPiecePaths = through;
    SetFlowFactor(1.0f, 1.0f);
    mMap->UpdateNetworkOccupancyInfo(&a, tileA);
    EXPECT_EQ(MapOccupancyOf(tileA), (tMapOccupancy{0, 0, 80, 0}));
    EXPECT_EQ(tileA.flow[2][0], 0);

    gathered = 65530;
    mMap->WalkNeighborOccupancy(&b, 2, 3, gathered);
    EXPECT_EQ(gathered, 65535);
}

// A new traffic map has the visible tiles estimated at the next tick, once.
TEST_F(TrafficNetworkMapOccupancyTest, ANewTrafficMapReestimatesTheVisibleTilesOnce)
{
    const float ground[4] = {160.0f, 320.0f, 480.0f, 640.0f};
    std::copy(ground, ground + 4, mView.mRect);
    Send(cVQMTrafficNetworkMap::kMsgViewZoomRotationSet);
    tVQMTrafficTileInfo& seen = UsableTile(Piece(kRoad, {20, 30, 20, 30}));
    tVQMTrafficTileInfo& unseen = UsableTile(Piece(kRoad, {60, 60, 60, 60}));
    Building(19, 30, 1, 50);
    Building(59, 60, 1, 50);

    mMap->DoAnimationTick(10, 0.01f);
    EXPECT_EQ(seen.occupancy[0], 0);
    Send(cVQMTrafficNetworkMap::kMsgTrafficMapUpdated);
    mMap->DoAnimationTick(10, 0.01f);
    EXPECT_EQ(seen.occupancy[0], 50);
    EXPECT_EQ(unseen.occupancy[0], 0);

    seen.occupancy[0] = 7;
    mMap->DoAnimationTick(10, 0.01f);
    EXPECT_EQ(seen.occupancy[0], 7);
}

bool IsMapOrderOfAllEdges(const uint8 edges[4])
{
    std::array<uint8, 4> sorted{edges[0], edges[1], edges[2], edges[3]};
    std::sort(sorted.begin(), sorted.end());
    return sorted == std::array<uint8, 4>{0, 1, 2, 3};
}

// The weighted edges come first, each drawn by its share of the weight
// left; the others follow in a uniform order.
TEST_F(TrafficNetworkMapOccupancyTest, WeightedEdgesComeFirstInProportionToTheirWeights)
{
    struct tDrawCase
    {
        const char* name;
        float weights[4];
        int weighted;
        // How often each edge should come first, and second.
        double first[4];
        double second[4];
    };
    const tDrawCase cases[] = {
        {"one edge", {0, 5, 0, 0}, 1, {0, 1, 0, 0}, {1.0 / 3, 0, 1.0 / 3, 1.0 / 3}},
        {"none", {0, 0, 0, 0}, 0, {0.25, 0.25, 0.25, 0.25}, {0.25, 0.25, 0.25, 0.25}},
        {"one to three", {1, 3, 0, 0}, 2, {0.25, 0.75, 0, 0}, {0.75, 0.25, 0, 0}},
        {"tiny weights are none", {1e-6f, 2, 2, 0}, 2, {0, 0.5, 0.5, 0}, {0, 0.5, 0.5, 0}},
    };
    constexpr int kDraws = 4000;
    for (const tDrawCase& drawCase : cases)
    {
        SCOPED_TRACE(drawCase.name);
        double first[4] = {};
        double second[4] = {};
        for (int draw = 0; draw < kDraws; ++draw)
        {
            uint8 edges[4] = {9, 9, 9, 9};
            ASSERT_EQ(mMap->ChooseWeightedEdge(drawCase.weights, edges), drawCase.weighted);
            ASSERT_TRUE(IsMapOrderOfAllEdges(edges));
            first[edges[0]] += 1.0 / kDraws;
            second[edges[1]] += 1.0 / kDraws;
        }
        for (int edge = 0; edge < 4; ++edge)
        {
            EXPECT_NEAR(first[edge], drawCase.first[edge], 0.03) << edge;
            EXPECT_NEAR(second[edge], drawCase.second[edge], 0.03) << edge;
        }
    }
}
} // namespace
