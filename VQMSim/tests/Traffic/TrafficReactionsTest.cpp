#include "HBFrame/Halberd/cJXMessage2Standard.h"
#include "VQMSim/tests/Traffic/RoutingGraphWorld.h"

#include <numeric>

// The simulator following pieces placed and removed, and a city made or
// loaded.
class TrafficReactionsTest : public RoutingGraphTest
{
protected:
    static constexpr uint32 kDamagedPieceRemoved = 0x69247DC8;

    void SendPiece(cGraphPiece& piece, bool inserted)
    {
        SendOccupant(piece.AsOccupant(), cIVQMOccupant::kTypeNetwork, inserted);
    }
    void SendOccupant(cIVQMOccupant* occupant, uint32 type, bool inserted)
    {
        cJXAutoRefCount<cJXMessage2Standard> message(new cJXMessage2Standard());
        message->SetType(inserted ? cTraffic::kMessageOccupantInserted : cTraffic::kMessageOccupantRemoved);
        message->SetVoid1(occupant);
        message->SetData3(type);
        mSimulator->DoMessage(message);
    }
    void SendCityInitialized()
    {
        cJXAutoRefCount<cJXMessage2Standard> message(new cJXMessage2Standard());
        message->SetType(cTraffic::kMessageCityInitialized);
        mSimulator->DoMessage(message);
    }
    uint32 PieceCount(cIVQMNetworkManager::eNetworkType type) const { return mSimulator->mPieceCounts[type]; }
};

TEST_F(TrafficReactionsTest, APlacedRoadJoinsTheGraphAndItsRemovalTakesItOut)
{
    cGraphPiece& road = EastWestRoad(4, 3);
    SendPiece(road, true);
    EXPECT_TRUE(Node(4, 3).mConnections[1] & Bit(0, 2));
    EXPECT_EQ(PieceCount(cIVQMNetworkManager::kRoad), 1u);
    EXPECT_EQ(mSimulator->mRoadCells.count(cTraffic::CellKey(4, 3)), 1u);
    EXPECT_TRUE(mSimulator->mbSubnetworksDirty);

    mSimulator->mEdgeDensities[cTraffic::CellKey(4, 3) | 1u << 16].mCounting[0][2] = 9;
    mSimulator->mEdgeDensities[cTraffic::CellKey(4, 3) | 1u << 16 | 1u << 24].mCounting[2][0] = 9;
    mPieces.mPieces.clear();
    cGraphPiece gone(4, 3, kRoad);
    SendPiece(gone, false);
    EXPECT_EQ(Node(4, 3).mConnections[1], 0);
    EXPECT_EQ(PieceCount(cIVQMNetworkManager::kRoad), 0u);
    EXPECT_TRUE(mSimulator->mRoadCells.empty());
    EXPECT_TRUE(mSimulator->mEdgeDensities.empty());
}

TEST_F(TrafficReactionsTest, RemovingADamagedRoadLowersItsCountsAndReportsTheCell)
{
    cGraphPiece& damaged = EastWestRoad(5, 6);
    SendPiece(damaged, true);
    mSimulator->mRoadCells.clear();
    mSimulator->mDamagedRoadCells.insert(cTraffic::CellKey(5, 6));
    mSimulator->mDamagedRoadCount = 1;
    mSimulator->mTrafficStats[0].mDamagedRoads = 1;
    SendPiece(damaged, false);
    EXPECT_EQ(mSimulator->mDamagedRoadCount, 0u);
    EXPECT_EQ(mSimulator->mTrafficStats[0].mDamagedRoads, 0);
    EXPECT_EQ(mSimulator->mRoadPieceCount, 0u);
    const auto reports = mServer.Posted(kDamagedPieceRemoved);
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_EQ(reports[0]->GetData1(), 5);
    EXPECT_EQ(reports[0]->GetData2(), 6);
    EXPECT_EQ(reports[0]->GetData3(), 0);

    // A road in neither set only lowers the piece count, never below 0.
    SendPiece(damaged, false);
    EXPECT_EQ(mSimulator->mRoadPieceCount, 0u);
    EXPECT_EQ(mServer.Posted(kDamagedPieceRemoved).size(), 1u);
}

TEST_F(TrafficReactionsTest, PiecesCountByTheirKind)
{
    struct Case
    {
        const char* name;
        uint32 flags;
        cIVQMNetworkManager::eNetworkType counted;
        bool roadCell;
        bool railCell;
    };
    const Case cases[] = {
        {"highway", kHighway, cIVQMNetworkManager::kHighway, false, false},
        {"street", kStreet, cIVQMNetworkManager::kStreet, true, false},
        {"road and avenue", kRoad | kAvenue, cIVQMNetworkManager::kAvenue, true, false},
        {"rail", kRail, cIVQMNetworkManager::kRail, false, true},
        // A crossing keeps its cell with the street.
        {"rail across a street", kRail | kStreet, cIVQMNetworkManager::kRail, true, false},
    };
    for (const Case& c : cases)
    {
        mSimulator->mRoadCells.clear();
        mSimulator->mRailCells.clear();
        std::fill(std::begin(mSimulator->mPieceCounts), std::end(mSimulator->mPieceCounts), 0u);
        cGraphPiece& piece = mPieces.Add(2, 2, c.flags);
        SendPiece(piece, true);
        EXPECT_EQ(PieceCount(c.counted), 1u) << c.name;
        EXPECT_EQ(mSimulator->mRoadCells.size(), c.roadCell ? 1u : 0u) << c.name;
        EXPECT_EQ(mSimulator->mRailCells.size(), c.railCell ? 1u : 0u) << c.name;
        mPieces.mPieces.clear();
    }
}

TEST_F(TrafficReactionsTest, ATunnelCostsItsLengthAtTheNetworksSpeed)
{
    cGraphPiece& mouth = mPieces.Add(2, 5, kRoad);
    cGraphPiece& farMouth = mPieces.Add(12, 5, kRoad);
    cGraphTunnel link;
    link.mpOtherEnd = &farMouth;
    mouth.mpTunnel = &link;
    SendPiece(mouth, true);
    const auto record = mSimulator->mTunnels.find(cTraffic::CellKey(2, 5));
    ASSERT_NE(record, mSimulator->mTunnels.end());
    EXPECT_EQ(record->second.mFarX, 12);
    EXPECT_EQ(record->second.mFarZ, 5);
    EXPECT_EQ(record->second.mNetworkType, cIVQMNetworkManager::kRoad);
    // 160 m apart: ten cells' worth of the road's speed.
    EXPECT_FLOAT_EQ(record->second.mCost[1],
                    10.0f * cTraffic::GetInverseMaximumSpeed(1, cIVQMNetworkManager::kRoad));

    SendPiece(mouth, false);
    EXPECT_TRUE(mSimulator->mTunnels.empty());
}

TEST_F(TrafficReactionsTest, AnOccupantThatIsNoPieceOnlyMarksTheNetworkChanged)
{
    cGraphSwitchBuilding building;
    mSimulator->mbNetworkChanged = false;
    SendOccupant(&building, cIVQMOccupant::kTypeNetwork, true);
    EXPECT_TRUE(mSimulator->mbNetworkChanged);
    EXPECT_EQ(std::accumulate(std::begin(mSimulator->mPieceCounts), std::end(mSimulator->mPieceCounts), 0u),
              0u);
}

TEST_F(TrafficReactionsTest, AMadeOrLoadedCityGetsItsWholeGraphAndResumesItsCycle)
{
    EastWestRoad(0, 0);
    EastWestRoad(15, 11);
    struct Case
    {
        uint8 saved;
        uint8 resumed;
    };
    for (const Case c : {Case{13, 8}, Case{12, 8}, Case{14, 0}, Case{1, 0}, Case{5, 5}})
    {
        mSimulator->mCyclePhase = c.saved;
        SendCityInitialized();
        EXPECT_EQ(mSimulator->mCyclePhase, c.resumed) << int(c.saved);
    }
    EXPECT_TRUE(Node(0, 0).mConnections[1] & Bit(0, 2));
    EXPECT_TRUE(Node(15, 11).mConnections[1] & Bit(2, 0));
}
