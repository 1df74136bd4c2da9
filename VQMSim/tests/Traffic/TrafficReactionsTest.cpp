/*
 * Drives the simulator with the messages it gets when network pieces, whole cities and lots
 * change, and reads its internal tables afterwards. For pieces, the message names an occupant
 * while the graph is read from the fake network in mPieces, so a test must bring that into the
 * right state before it sends. The lot tests add a lot with a building and the two switch grids,
 * then check that activation and deactivation undo each other in destination flags, counts, groups
 * and transit switches.
 */
#include "HBFrame/Halberd/cJXMessage2Standard.h"
#include "VQMLib/Properties/cKZPropertyHelp.h"
#include "VQMSim/tests/Simulator/TestTractGrid.h"
#include "VQMSim/tests/Traffic/RoutingGraphWorld.h"
#include "VQMSim/tests/Traffic/TrafficLotBuilding.h"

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
    // The occupant travels as a bare pointer and must live until DoMessage returns; data 3 carries
    // the type the caller claims, whatever the occupant really is.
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
    // Bit(0, 2) is the way in from the west and out to the east.
    EXPECT_TRUE(Node(4, 3).mConnections[1] & Bit(0, 2));
    EXPECT_EQ(PieceCount(cIVQMNetworkManager::kRoad), 1u);
    EXPECT_EQ(mSimulator->mRoadCells.count(cTraffic::CellKey(4, 3)), 1u);
    EXPECT_TRUE(mSimulator->mbSubnetworksDirty);

    // Both keys hold the same cell in their low bits and differ only above them. Removing the road
    // has to drop every entry of the cell, not just one key.
    mSimulator->mEdgeDensities[cTraffic::CellKey(4, 3) | 1u << 16].mCounting[0][2] = 9;
    mSimulator->mEdgeDensities[cTraffic::CellKey(4, 3) | 1u << 16 | 1u << 24].mCounting[2][0] = 9;
    // The network must be empty before the removal is sent, or the cell would be linked up again
    // from the road still standing there. Clearing it also ends the piece that road refers to,
    // hence a separate piece on the same cell for the message.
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
    // Puts the road into the damaged state by hand: its cell moves from one set to the other, and
    // both damage counts stand at 1 to match.
    mSimulator->mRoadCells.clear();
    mSimulator->mDamagedRoadCells.insert(cTraffic::CellKey(5, 6));
    mSimulator->mDamagedRoadCount = 1;
    mSimulator->mTrafficStats[0].mDamagedRoads = 1;
    SendPiece(damaged, false);
    EXPECT_EQ(mSimulator->mDamagedRoadCount, 0u);
    EXPECT_EQ(mSimulator->mTrafficStats[0].mDamagedRoads, 0);
    EXPECT_EQ(mSimulator->mRoadPieceCount, 0u);
    // The report is posted through the message server, with x in data 1 and z in data 2.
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
    // A piece with several flags is counted under one type only: road and avenue together count as
    // an avenue. A highway is counted but enters neither cell set.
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
        // The cases share one simulator and one cell, so sets, counts and pieces are emptied each
        // round; otherwise an earlier case would show up in the sizes of a later one.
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
    // The mouths are 12 - 2 = 10 cells apart in one row, and 10 * 16 m makes the 160 m used below.
    cGraphPiece& mouth = mPieces.Add(2, 5, kRoad);
    cGraphPiece& farMouth = mPieces.Add(12, 5, kRoad);
    cGraphTunnel link;
    link.mpOtherEnd = &farMouth;
    mouth.mpTunnel = &link;
    // Only the near mouth is announced. Its record is filed under its own cell and takes the far
    // cell from the tunnel's other end.
    SendPiece(mouth, true);
    const auto record = mSimulator->mTunnels.find(cTraffic::CellKey(2, 5));
    ASSERT_NE(record, mSimulator->mTunnels.end());
    EXPECT_EQ(record->second.mFarX, 12);
    EXPECT_EQ(record->second.mFarZ, 5);
    EXPECT_EQ(record->second.mNetworkType, cIVQMNetworkManager::kRoad);
    // 160 m apart: ten cells' worth of the road's speed.
    EXPECT_FLOAT_EQ(record->second.mCost[1],
                    10.0f * cTraffic::GetInverseMaximumSpeed(1, cIVQMNetworkManager::kRoad));

    // The link is still attached at this point, so the record has to go because of the removal
    // message itself.
    SendPiece(mouth, false);
    EXPECT_TRUE(mSimulator->mTunnels.empty());
}

TEST_F(TrafficReactionsTest, AnOccupantThatIsNoPieceOnlyMarksTheNetworkChanged)
{
    cGraphSwitchBuilding building;
    // Cleared first, so that the flag can only have been set by the message that follows.
    mSimulator->mbNetworkChanged = false;
    SendOccupant(&building, cIVQMOccupant::kTypeNetwork, true);
    EXPECT_TRUE(mSimulator->mbNetworkChanged);
    EXPECT_EQ(std::accumulate(std::begin(mSimulator->mPieceCounts), std::end(mSimulator->mPieceCounts), 0u),
              0u);
}

TEST_F(TrafficReactionsTest, AMadeOrLoadedCityGetsItsWholeGraphAndResumesItsCycle)
{
    // The roads stand in opposite corners of the 16 x 12 cells and are not announced one by one,
    // so both are linked only if the whole city is gone through.
    EastWestRoad(0, 0);
    EastWestRoad(15, 11);
    struct Case
    {
        uint8 saved;
        uint8 resumed;
    };
    // A saved phase is not always resumed as it was: 12 and 13 go back to 8, 14 and 1 go back to
    // 0, and 5 carries on unchanged.
    for (const Case c : {Case{13, 8}, Case{12, 8}, Case{14, 0}, Case{1, 0}, Case{5, 5}})
    {
        mSimulator->mCyclePhase = c.saved;
        SendCityInitialized();
        EXPECT_EQ(mSimulator->mCyclePhase, c.resumed) << int(c.saved);
    }
    EXPECT_TRUE(Node(0, 0).mConnections[1] & Bit(0, 2));
    EXPECT_TRUE(Node(15, 11).mConnections[1] & Bit(2, 0));
}

// A made city paces its days by its lots; a loaded one carries on with the
// pacing its record saved, or a state part-way through its trips would end
// on another day than in the city that ran on.
TEST_F(TrafficReactionsTest, ALoadedCityKeepsTheDailyPacingItSaved)
{
    for (const bool loaded : {true, false})
    {
        mSimulator->mbRecordLoaded = loaded;
        // 7 is there to be kept or overwritten: a loaded city leaves it alone, a made one works it
        // out afresh and gets 0.
        mSimulator->mStepCount = 7;
        SendCityInitialized();
        EXPECT_EQ(mSimulator->mStepCount, loaded ? 7u : 0u) << "no lots";
    }
}

// A lot that comes to life with a building, and the lot messages that say so.
class TrafficLotReactionsTest : public TrafficReactionsTest
{
protected:
    // Inclusive corners, so the lot covers the four cells from (3, 3) to (4, 4).
    static constexpr VQMRect<int> kLotCells = {3, 3, 4, 4};

    void SetUp() override
    {
        TrafficReactionsTest::SetUp();
        // The simulator releases its grids when it shuts down.
        mSimulator->mpTransitSwitchMap = new cTestTractGrid<uint32>(16, 12, 1);
        mSimulator->mpTransitSwitchMap->AddRef();
        mSimulator->mpSwitchEntryMap = new cTestTractGrid<uint8>(16, 12, 1);
        mSimulator->mpSwitchEntryMap->AddRef();
        mLot.mCells = kLotCells;
        mLot.mpBuilding = &mBuilding;
        // The building's site gets the lot's cells, which is where the switch is expected to
        // appear in the grids.
        mBuilding.mSite.mCells = kLotCells;
    }
    void SendLotState(cIVQMLot::HabitationState from, cIVQMLot::HabitationState to)
    {
        cJXAutoRefCount<cJXMessage2Standard> message(new cJXMessage2Standard());
        message->SetType(cTraffic::kMessageLotStateChanged);
        message->SetIHBUnknown(&mLot);
        // Data 1 is the state the lot leaves and data 2 the one it enters; the move to occupied
        // activates it and the move to vacant deactivates it.
        message->SetData1(from);
        message->SetData2(to);
        mSimulator->DoMessage(message);
    }
    uint8 DestinationFlags(int x, int z) const
    {
        return mSimulator->mDestinationFlags[mSimulator->DestinationFlagIndex(x, z)];
    }
    uint32 LotGroup()
    {
        // The lookup leaves this value standing when the lot has no group property, so 0xFFFF
        // reads as no group.
        uint32 group = 0xFFFF;
        cKZPropertyHelp::GetPropertyValue(&mLot.mProperties, cTraffic::kPropLotTrafficGroup, group);
        return group;
    }

    // The initialiser adds the lot while the fixture is being constructed, so it is already there
    // when SetUp starts the simulator.
    cGraphLot& mLot = mLots.Add(kLotCells, 0);
    cTrafficLotBuilding mBuilding;
};

TEST_F(TrafficLotReactionsTest, ALotBecomesADestinationUnlessTheCycleIsRebuildingTheFlags)
{
    // Capacities for indices 1 and 3 should give the flags 1 << 1 | 1 << 3 = 0x0A.
    mSimulator->SetMaxTripCapacity(&mLot.mProperties, 1, 5);
    mSimulator->SetMaxTripCapacity(&mLot.mProperties, 3, 2);
    // In phase 10 the flags are being rebuilt, so an activation must leave flags and counts alone,
    // or the lot could be counted twice. It is then deactivated so that the second activation
    // starts afresh.
    mSimulator->mCyclePhase = 10;
    SendLotState(cIVQMLot::kConstructing, cIVQMLot::kOccupied);
    EXPECT_EQ(DestinationFlags(3, 3), 0);
    EXPECT_EQ(mSimulator->mDestinationCounts[1], 0u);
    mSimulator->DoLotDeactivated(&mLot);

    mSimulator->mCyclePhase = 0;
    SendLotState(cIVQMLot::kConstructing, cIVQMLot::kOccupied);
    for (const auto& [x, z] : {std::pair{3, 3}, std::pair{4, 4}})
        EXPECT_EQ(DestinationFlags(x, z), 0x0A) << x << " " << z;
    EXPECT_EQ(DestinationFlags(5, 4), 0);
    // Counts go up once per lot, not per cell: four cells carry the flags and the count is 1.
    EXPECT_EQ(mSimulator->mDestinationCounts[1], 1u);
    EXPECT_EQ(mSimulator->mDestinationCounts[3], 1u);

    SendLotState(cIVQMLot::kOccupied, cIVQMLot::kVacant);
    EXPECT_EQ(DestinationFlags(4, 4), 0);
    EXPECT_EQ(mSimulator->mDestinationCounts[1], 0u);
    EXPECT_EQ(mSimulator->mDestinationCounts[3], 0u);

    // Flags the counts never took stop the counts at 0.
    mSimulator->mDestinationFlags[mSimulator->DestinationFlagIndex(3, 3)] = 0x02;
    mSimulator->DoLotDeactivated(&mLot);
    EXPECT_EQ(mSimulator->mDestinationCounts[1], 0u);
}

TEST_F(TrafficLotReactionsTest, ALotJoinsTheNextGroupAndLeavesIt)
{
    // With two groups and 1 next, the lot takes group 1 and the counter wraps from 2 to 0.
    mSimulator->mTuning.mLotGroupCount = 2;
    mSimulator->mNextLotGroup = 1;
    mSimulator->DoLotActivated(&mLot);
    EXPECT_EQ(LotGroup(), 1u);
    EXPECT_EQ(mSimulator->mNextLotGroup, 0u);
    uint8 random = 0xFF;
    ASSERT_TRUE(
        cKZPropertyHelp::GetPropertyValue(&mLot.mProperties, cTraffic::kPropLotTrafficRandom, random));
    EXPECT_LT(random, 100);
    ASSERT_EQ(mSimulator->mLotGroups.count(1), 1u);
    // A group stores its lots by their origin cell, here (3, 3).
    EXPECT_EQ(mSimulator->mLotGroups.find(1)->second, std::make_pair(uint8(3), uint8(3)));

    mSimulator->DoLotDeactivated(&mLot);
    EXPECT_TRUE(mSimulator->mLotGroups.empty());
}

TEST_F(TrafficLotReactionsTest, SwitchRulesInFoursMakeASwitchUntilTheLotGoesAndOthersMakeNothing)
{
    cIKZPropertyHolder* properties = mBuilding.Properties();
    cKZPropertyHelp::SetPropertyValue(properties, 0xE90E25A2, 2.5f);
    cKZPropertyHelp::SetPropertyValue(properties, 0xE90E25A3, 40.0f);
    // Cars enter and walkers leave, through every edge.
    cKZPropertyHelp::SetPropertyValue(
        properties, cTraffic::kPropTransitSwitchRules,
        std::vector<uint8>{0x00, 0xF0, 1, 1, cTraffic::kLeavingRule, 0xF0, 0, 0});
    SendLotState(cIVQMLot::kConstructing, cIVQMLot::kOccupied);
    // The number is checked before the lookup below because operator[] would insert an empty
    // switch if none had been made. Numbers start at 1, since 0 in the grid means a cell without a
    // switch.
    ASSERT_EQ(mSimulator->mTransitSwitches.count(1), 1u);
    const cTraffic::TransitSwitch& made = mSimulator->mTransitSwitches[1];
    EXPECT_EQ(made.mEntryCost, 2.5f);
    EXPECT_EQ(made.mCapacity, 40.0f);
    // A rule takes four bytes, so eight bytes make two.
    EXPECT_EQ(made.mRules.size(), 2u);
    EXPECT_EQ(mSimulator->mNextTransitSwitchID, 2u);
    EXPECT_EQ(mSimulator->GetTransitSwitchMap()->GetCellValue(4, 4), 1u);
    // The entry grid holds one bit per travel type that may enter: 1 << 1 for cars. The walkers'
    // rule is for leaving and adds no bit.
    EXPECT_EQ(mSimulator->GetSwitchEntryMap()->GetCellValue(3, 4), 0x02);

    // The switch is erased here, so made must not be read after this line.
    SendLotState(cIVQMLot::kOccupied, cIVQMLot::kVacant);
    EXPECT_TRUE(mSimulator->mTransitSwitches.empty());
    EXPECT_EQ(mSimulator->GetTransitSwitchMap()->GetCellValue(4, 4), 0u);
    EXPECT_EQ(mSimulator->GetSwitchEntryMap()->GetCellValue(3, 4), 0);

    // Five bytes are no whole number of rules. Activation is then expected to leave no switch, no
    // group and no destination flag, even with a trip capacity set.
    cKZPropertyHelp::SetPropertyValue(properties, cTraffic::kPropTransitSwitchRules,
                                      std::vector<uint8>{0x00, 0xF0, 1, 1, 0});
    mSimulator->SetMaxTripCapacity(&mLot.mProperties, 0, 5);
    SendLotState(cIVQMLot::kConstructing, cIVQMLot::kOccupied);
    EXPECT_TRUE(mSimulator->mTransitSwitches.empty());
    EXPECT_TRUE(mSimulator->mLotGroups.empty());
    EXPECT_EQ(DestinationFlags(3, 3), 0);
}
