/*
 * Checks what the simulator writes into its per-cell path nodes and network records when networks
 * change. Most tests lay pieces, set any tuning or leftovers, trigger a rebuild and then read the
 * cell; that order matters, since the rebuild is what reads them. Two tests call
 * FullSetPathNodeConnection or AddNetworkInfo directly instead. Edges are numbered 0 west, 1
 * north, 2 east and 3 south in every mask.
 */
#include "VQMSim/tests/Traffic/RoutingGraphWorld.h"

#include <tuple>

namespace
{
constexpr uint32 kPipe = 1u << cIVQMNetworkManager::kPipe;
constexpr uint32 kPowerLine = 1u << cIVQMNetworkManager::kPowerLine;
} // namespace

TEST_F(RoutingGraphTest, PiecesThatCarryNoTravellersAddNothing)
{
    struct Case
    {
        const char* name;
        uint32 flags;
        bool routed;
    };
    for (const Case& c : {Case{"road", kRoad, true}, Case{"lot connection node", kRoad | 0x00200000, false},
                          Case{"pipe", kPipe, false}, Case{"power line", kPowerLine, false}})
    {
        // All cases share cell (4, 4). The road comes first, so the later ones also show that a
        // rebuild drops the record and connections it left.
        mPieces.mPieces.clear();
        // Each case gets the same car and walker connections here, so the flags alone make the
        // difference.
        EastWestRoad(4, 4, c.flags);
        Rebuild(4, 4);
        EXPECT_EQ(mSimulator->GetNetworkInfo(cTraffic::kTransitNetworkRoad, 4, 4) != nullptr, c.routed)
            << c.name;
        EXPECT_EQ(Node(4, 4).mConnections[cTraffic::kTravelTypeCar] != 0, c.routed) << c.name;
        EXPECT_EQ(Node(4, 4).mConnections[cTraffic::kTravelTypePedestrian] != 0, c.routed) << c.name;
    }
}

TEST_F(RoutingGraphTest, APieceConnectsEveryTravelTypeOfItsNetworks)
{
    mSimulator->mTuning.mfInverseCapacity[cIVQMNetworkManager::kRoad] = 0.125f;
    EastWestRoad(4, 4).SetNetworkFlag(0x00040000);
    Rebuild(4, 4);
    const uint16 eastWest = Bit(0, 2) | Bit(2, 0);
    // Only car and walker paths were connected, yet buses and freight trucks are expected to show
    // the same mask, 0x0104.
    for (uint32 type : {cTraffic::kTravelTypeCar, cTraffic::kTravelTypeBus, cTraffic::kTravelTypeFreightTruck,
                        cTraffic::kTravelTypePedestrian})
        EXPECT_EQ(Node(4, 4).mConnections[type], eastWest) << type;
    EXPECT_EQ(Node(4, 4).mConnections[cTraffic::kTravelTypePassengerTrain], 0);
    const cTraffic::NetworkInfo* road = mSimulator->GetNetworkInfo(cTraffic::kTransitNetworkRoad, 4, 4);
    ASSERT_NE(road, nullptr);
    // One for each entry and exit pair, 0 to 2 and 2 to 0, not multiplied by the travel types that
    // share them.
    EXPECT_EQ(road->mConnectionCount, 2);
    EXPECT_EQ(road->mNetworkType, cIVQMNetworkManager::kRoad);
    EXPECT_FLOAT_EQ(road->mInverseCapacity, 0.125f);
    EXPECT_EQ(road->mFlags, 1);
    // Edge densities wait, empty, for the travel types of each network.
    for (uint32 type : {0u, 1u, 2u, 4u})
        for (bool plane : {false, true})
            EXPECT_EQ(mSimulator->mEdgeDensities.count(cTraffic::EdgeDensityKey(4, 4, type, plane)), 1u)
                << type;
    EXPECT_EQ(mSimulator->mEdgeDensities.count(cTraffic::EdgeDensityKey(4, 4, 3, false)), 0u);
    EXPECT_TRUE(mSimulator->mbSubnetworksDirty);
    EXPECT_TRUE(mSimulator->mTripParams.mbResetFinders);
}

TEST_F(RoutingGraphTest, AnEntryWithOnlyADeadEndTurnsBack)
{
    cGraphPaths paths;
    // Exit 255 is no edge: the path comes in through edge 3 and ends inside the cell. The node
    // gets the turn back from 3 to 3, bit 15, beside the straight pair, 0x8104 in all.
    paths.Add(kCarPaths, 3, 255, {{0, 0, 0}, {8, 0, 8}});
    cGraphPiece& piece = EastWestRoad(4, 4);
    piece.mpPaths = &paths;
    Rebuild(4, 4);
    EXPECT_EQ(Node(4, 4).mConnections[cTraffic::kTravelTypeCar], Bit(0, 2) | Bit(2, 0) | Bit(3, 3));
    // Walkers have no path in from the south.
    EXPECT_EQ(Node(4, 4).mConnections[cTraffic::kTravelTypePedestrian], Bit(0, 2) | Bit(2, 0));
    EXPECT_EQ(mSimulator->GetConnectionCount(cTraffic::kTransitNetworkRoad, 4, 4), 3);
}

TEST_F(RoutingGraphTest, TheRoadRecordTakesTheLastNetworkTypeButAStreetOnlyAlone)
{
    struct Case
    {
        uint32 flags;
        uint8 type;
    };
    for (const Case& c : {Case{kRoad | kAvenue, cIVQMNetworkManager::kAvenue},
                          Case{kHighway | kStreet, cIVQMNetworkManager::kHighway},
                          Case{kStreet, cIVQMNetworkManager::kStreet}})
    {
        mPieces.mPieces.clear();
        EastWestRoad(2, 2, c.flags);
        Rebuild(2, 2);
        const cTraffic::NetworkInfo* road = mSimulator->GetNetworkInfo(cTraffic::kTransitNetworkRoad, 2, 2);
        ASSERT_NE(road, nullptr) << c.flags;
        EXPECT_EQ(road->mNetworkType, c.type) << c.flags;
    }
}

TEST_F(RoutingGraphTest, ADamagedRoadCostsMoreOnTheRoadNetworkOnly)
{
    mSimulator->mTuning.mfDamagedRoadCost = 32.0f;
    // Cell (6, 6) and the pedestrian record of (5, 6) are the controls: rebuilt by the same call,
    // at no extra cost.
    mSimulator->mDamagedRoadCells.insert(cTraffic::CellKey(5, 6));
    EastWestRoad(5, 6);
    EastWestRoad(6, 6);
    mSimulator->DoConnectionsChanged(5, 6, 6, 6);
    EXPECT_FLOAT_EQ(mSimulator->GetNetworkInfo(cTraffic::kTransitNetworkRoad, 5, 6)->mExtraCost, 32.0f);
    EXPECT_FLOAT_EQ(mSimulator->GetNetworkInfo(cTraffic::kTransitNetworkPedestrian, 5, 6)->mExtraCost, 0.0f);
    EXPECT_FLOAT_EQ(mSimulator->GetNetworkInfo(cTraffic::kTransitNetworkRoad, 6, 6)->mExtraCost, 0.0f);
}

TEST_F(RoutingGraphTest, AChangeRebuildsItsCellsGrownByTwoAndMarksTunnelsOneFurther)
{
    // Records left from before, two and three cells from the change.
    for (int x : {7, 8})
    {
        // The change at (5, 5) rebuilds x from 3 to 7, so the record at 7 has to go and the one at
        // 8 has to stay.
        mSimulator->AddNetworkInfo(cTraffic::kTransitNetworkRail, x, 5);
        mSimulator->mpPathNodeInfo[cTraffic::PathNodeIndex(x, 5)].mConnections[3] = 0x0F;
    }
    // An empty entry is enough, as the key alone brings the flag. Marking reaches x = 8, three
    // cells out, but not 9.
    mSimulator->mTunnels[cTraffic::CellKey(8, 5)] = {};
    mSimulator->mTunnels[cTraffic::CellKey(9, 5)] = {};
    Rebuild(5, 5);
    EXPECT_EQ(mSimulator->GetNetworkInfo(cTraffic::kTransitNetworkRail, 7, 5), nullptr);
    EXPECT_EQ(Node(7, 5).mConnections[3], 0);
    EXPECT_EQ(Node(7, 5).mTurnMasks[2], 0xFFFF);
    EXPECT_NE(mSimulator->GetNetworkInfo(cTraffic::kTransitNetworkRail, 8, 5), nullptr);
    EXPECT_EQ(Node(8, 5).mConnections[3], 0x0F);
    EXPECT_EQ(Node(8, 5).mFlags, cTraffic::PathNodeInfo::kFlagTunnelEntrance);
    EXPECT_EQ(Node(9, 5).mFlags, 0);
    // At the city's corner the rectangle is clipped.
    mSimulator->DoConnectionsChanged(0, 0, 0, 0);
    // Grown by two, the corner rectangles would run from (-2, -2) and up to (17, 13). The check is
    // that both calls return.
    mSimulator->DoConnectionsChanged(15, 11, 15, 11);
}

TEST_F(RoutingGraphTest, RoadVehiclesThatLeaveACellMayTurnAnyWayInTheNext)
{
    // With the masks zeroed, any bit found later was set by the calls below.
    for (int x : {3, 4})
        std::fill(std::begin(mSimulator->mpPathNodeInfo[cTraffic::PathNodeIndex(x, 3)].mTurnMasks),
                  std::end(mSimulator->mpPathNodeInfo[cTraffic::PathNodeIndex(x, 3)].mTurnMasks), uint16(0));
    mSimulator->FullSetPathNodeConnection(3, 3, 1, 2, cTraffic::kTravelTypePedestrian);
    EXPECT_EQ(Node(3, 3).mConnections[0], Bit(1, 2));
    EXPECT_EQ(Node(4, 3).mTurnMasks[0], 0);
    mSimulator->FullSetPathNodeConnection(3, 3, 1, 2, cTraffic::kTravelTypeBus);
    // Leaving (3, 3) by edge 2 enters (4, 3) by edge 0, hence mask 0. A bit's number is 4 * exit +
    // the edge the previous cell was entered through; for edge 1 that gives bits 1, 5, 9 and 13,
    // or 0x2222.
    EXPECT_EQ(Node(4, 3).mTurnMasks[0], 0x2222);
    // Nothing is written beyond the city.
    mSimulator->FullSetPathNodeConnection(15, 0, 0, 2, cTraffic::kTravelTypeCar);
    EXPECT_EQ(Node(15, 0).mConnections[1], Bit(0, 2));
}

TEST_F(RoutingGraphTest, ACarPathOntoAnotherLevelKeepsOnlyTheTurnsWhosePathsMeet)
{
    // The piece at (5, 5) leaves east from the west edge starting at the
    // west neighbour's path ending from edge 1; the other path ends apart.
    cGraphPaths here;
    // Starts at (80, 88). The west path from edge 1 ends at (80, 87), one unit off, which still
    // counts as meeting; the one from edge 3 ends at (80, 20) and does not.
    here.Add(kCarPaths, 0, 2, {{80, 0, 88}, {96, 0, 88}});
    here.Add(kCarPaths, 0, 3, {{80, 0, 90}, {88, 0, 96}});
    cGraphPaths west;
    west.Add(kCarPaths, 1, 2, {{72, 0, 80}, {80, 0, 87}});
    west.Add(kCarPaths, 3, 2, {{72, 0, 96}, {80, 0, 20}});
    cGraphPiece& piece = mPieces.Add(5, 5, kRoad);
    piece.Connect(kCarPaths, 0, 2);
    piece.mpPaths = &here;
    mPieces.Add(4, 5, kRoad).mpPaths = &west;
    Rebuild(5, 5);
    // Nibble 2 of the west entry's mask: entered the previous cell through edge 1.
    EXPECT_EQ(Node(5, 5).mTurnMasks[0], 0xF2FF);
    // No piece lies to the east, so nothing narrows the mask for entering through edge 2.
    EXPECT_EQ(Node(5, 5).mTurnMasks[2], 0xFFFF);
}

TEST_F(RoutingGraphTest, AppendingANetworkRecordKeepsTheFlagsOfTheOneBefore)
{
    cTraffic::NetworkInfo* first = mSimulator->AddNetworkInfo(cTraffic::kTransitNetworkRoad, 3, 4);
    first->mFlags = 1;
    cTraffic::NetworkInfo* second = mSimulator->AddNetworkInfo(cTraffic::kTransitNetworkRail, 3, 4);
    // New records go to the end of the cell's chain, and the pointer to the earlier one stays
    // usable.
    EXPECT_EQ(first->mpNext, second);
    EXPECT_EQ(second->mpNext, nullptr);
    EXPECT_EQ(first->mFlags, 1);
    EXPECT_EQ(second->mFlags, 0);
    EXPECT_EQ(second->mConnectionCount, 0);
    EXPECT_FLOAT_EQ(second->mExtraCost, 0.0f);
}
