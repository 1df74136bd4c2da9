/*
 * Checks how transit switches and ferry terminals change the routing graph built over hand-laid
 * network pieces. The tests place pieces, switches and terminals first and then call RebuildCity,
 * after which they compare the connection and transfer masks of single cells. Connections are held
 * per travel type as pairs of entry and exit edge, and transfers as one travel type per exit edge,
 * with 0xFFFF for none. Two further tests leave the graph alone: one reads switch rules from a
 * building's property bytes, the other asks for the query data shown for a cell.
 */
#include "VQMLib/Properties/cKZPropertyHelp.h"
#include "VQMSim/tests/Simulator/TestTractGrid.h"
#include "VQMSim/tests/Traffic/RoutingGraphWorld.h"

namespace
{
using Rule = cVQMTrafficSimulator::TransitSwitchRule;

// Sets only the edges listed; the others keep the value a new Rule gives them. Edges count 0 west,
// 1 north, 2 east and 3 south.
Rule MakeRule(bool leaving, std::initializer_list<int> edges, uint16 from, uint16 to)
{
    Rule rule;
    rule.mbLeaving = leaving;
    for (int edge : edges)
        rule.mEdges[edge] = true;
    rule.mFromTravelType = from;
    rule.mToTravelType = to;
    return rule;
}

// Switches, tunnels and ferry terminals over the test's pieces.
class TransitSwitchGraphTest : public RoutingGraphTest
{
protected:
    // The number that ties both halves of a switch together: it is written into the map cells and
    // is also the key into mTransitSwitches.
    static constexpr uint32 kSwitch = 7;
    static constexpr int kSubwayPaths = 4;

    void SetUp() override
    {
        RoutingGraphTest::SetUp();
        // The simulator releases its grids when it shuts down.
        mSimulator->mpTransitSwitchMap = new cTestTractGrid<uint32>(16, 12, 1);
        // This is the reference that the shutdown gives back.
        mSimulator->mpTransitSwitchMap->AddRef();
    }
    // Marks the cells as belonging to the one switch and returns its entry, so the caller can fill
    // in rules or usage. A second call in the same test adds cells to that same switch.
    cTraffic::TransitSwitch& PlaceSwitch(std::initializer_list<std::pair<int, int>> cells)
    {
        for (const auto& [x, z] : cells)
            mSimulator->GetTransitSwitchMap()->GetGridData()[x][z] = kSwitch;
        return mSimulator->mTransitSwitches[kSwitch];
    }
    // A corner piece joining the west and north edges, for cars and walkers.
    cGraphPiece& WestNorthCorner(int x, int z)
    {
        cGraphPiece& piece = mPieces.Add(x, z, kRoad);
        piece.Connect(kCarPaths, 0, 1);
        piece.Connect(kWalkPaths, 0, 1);
        return piece;
    }
    // The bounds are inclusive and span all 16 x 12 cells. Whatever is placed after this call is
    // not in the graph until it is called again.
    void RebuildCity() { mSimulator->DoConnectionsChanged(0, 0, 15, 11); }
};
} // namespace

// The switch has no rules here, so nothing puts back what the switch cell takes away. The network
// info of the road stays, only the ways through the cell go.
TEST_F(TransitSwitchGraphTest, InASwitchCellEveryTravelTypeButTheSubwayLosesItsConnections)
{
    EastWestRoad(5, 5).Connect(kSubwayPaths, 0, 2);
    PlaceSwitch({{5, 5}});
    RebuildCity();
    for (uint32 type = 0; type < cTraffic::kTravelTypes; ++type)
    {
        const bool subway = type == cTraffic::kTravelTypeSubway;
        EXPECT_EQ(Node(5, 5).mConnections[type], subway ? (Bit(0, 2) | Bit(2, 0)) : 0) << type;
        EXPECT_EQ(Node(5, 5).mTransfers[type], 0xFFFF) << type;
    }
    EXPECT_NE(mSimulator->GetNetworkInfo(cTraffic::kTransitNetworkRoad, 5, 5), nullptr);
}

// The two cells face each other across edge 2 of (5, 5) and edge 0 of (6, 5). Each edge named in
// the rules, 0 and 2, gets a way to that shared side, including the shared side itself, hence
// Bit(2, 2) and Bit(0, 0).
TEST_F(TransitSwitchGraphTest, ARuleTowardItsOwnSwitchJoinsEachOfItsEdgesToThatSide)
{
    PlaceSwitch({{5, 5}, {6, 5}}).mRules = {MakeRule(false, {0, 2}, 0, 0), MakeRule(true, {0, 2}, 0, 0)};
    RebuildCity();
    EXPECT_EQ(Node(5, 5).mConnections[0], Bit(0, 2) | Bit(2, 2));
    EXPECT_EQ(Node(6, 5).mConnections[0], Bit(0, 0) | Bit(2, 0));
}

// The corner piece at (4, 5) gives the switch a neighbour with car and walking paths to the west.
// It has no rail, so the last rule must leave no trace.
TEST_F(TransitSwitchGraphTest, RulesTowardOtherCellsNeedTheirNetworkThere)
{
    WestNorthCorner(4, 5);
    PlaceSwitch({{5, 5}}).mRules = {
        MakeRule(true, {0}, 0, 0),  // walkers leave west
        MakeRule(true, {0}, 1, 0),  // drivers leave west on foot
        MakeRule(false, {0}, 1, 1), // cars come in from the west
        MakeRule(false, {0}, 1, 0), // and their drivers walk on
        MakeRule(false, {0}, 3, 6), // no rail there: nothing
    };
    RebuildCity();
    // One bit in each group of four: whichever side walkers come from, they may leave by edge 0.
    EXPECT_EQ(Node(5, 5).mConnections[0], 0x1111);
    // The lowest four bits belong to edge 0 and hold travel type 0: a driver who leaves west goes
    // on as a walker. The other edges offer no change.
    EXPECT_EQ(Node(5, 5).mTransfers[1], 0xFFF0);
    const uint16 corner = Bit(0, 1) | Bit(1, 0);
    EXPECT_EQ(Node(4, 5).mConnections[0], corner | Bit(2, 0) | Bit(2, 1));
    EXPECT_EQ(Node(4, 5).mConnections[1], corner | Bit(0, 2) | Bit(1, 2) | Bit(2, 0) | Bit(2, 1));
    // Here the change sits in the third group, edge 2, as the switch lies east of the corner.
    EXPECT_EQ(Node(4, 5).mTransfers[1], 0xF0FF);
    EXPECT_EQ(Node(4, 5).mTransfers[3], 0xFFFF);
}

// Six byte groups go in and three rules must come out: two name travel types that do not exist and
// the last is too short.
TEST_F(TransitSwitchGraphTest, RulesReadTheLotsFacingAndSkipUnknownTravelTypes)
{
    cGraphSwitchBuilding building;
    building.mCells = {5, 5, 6, 6};
    cKZPropertyHelp::SetPropertyValue(&building.mProperties, cTraffic::kPropTransitSwitchRules,
                                      std::vector<uint8>{0x82, 0x80, 1, 0,    // leave by building edge 0
                                                         0x00, 0x50, 0, 6,    // building edges 1 and 3
                                                         0x00, 0xF0, 6, 7,    // every edge
                                                         0x00, 0x80, 9, 1,    // no such travel type
                                                         0x00, 0x80, 1, 0x7F, // nor this
                                                         0x00, 0x80});        // a rule cut short
    cTraffic::TransitSwitch transitSwitch;
    transitSwitch.mpOccupant = &building;
    transitSwitch.mKindMask = 0x20;
    transitSwitch.mTravelTypes = 0x3;
    // Without a lot only the travel types go.
    mSimulator->ReadTransitSwitchRules(transitSwitch);
    EXPECT_EQ(transitSwitch.mTravelTypes, 0);
    EXPECT_EQ(transitSwitch.mKindMask, 0x20);
    EXPECT_TRUE(transitSwitch.mRules.empty());

    struct Case
    {
        int facing;
        int leavingEdge;
        std::array<bool, 4> secondRuleEdges;
    };
    for (const Case& c : {Case{0, 2, {false, true, false, true}}, Case{2, 0, {false, true, false, true}},
                          Case{1, 1, {true, false, true, false}}})
    {
        // Without this the lots of earlier facings would still lie on the same cells.
        mLots.mLots.clear();
        mLots.Add({5, 5, 6, 6}, c.facing);
        mSimulator->ReadTransitSwitchRules(transitSwitch);
        // The same switch is read again for each facing, so a count of 3 also shows that a new
        // reading replaces the old rules instead of adding to them.
        ASSERT_EQ(transitSwitch.mRules.size(), 3u) << c.facing;
        const Rule& leaving = transitSwitch.mRules[0];
        EXPECT_TRUE(leaving.mbLeaving);
        for (int edge = 0; edge < 4; ++edge)
        {
            // The building's edge 0 turns with the lot: facing 0 puts it on map edge 2, facing 1
            // on edge 1 and facing 2 on edge 0.
            EXPECT_EQ(leaving.mEdges[edge], edge == c.leavingEdge) << c.facing << " " << edge;
            EXPECT_EQ(transitSwitch.mRules[1].mEdges[edge], c.secondRuleEdges[size_t(edge)]) << c.facing;
            EXPECT_TRUE(transitSwitch.mRules[2].mEdges[edge]);
        }
        // Bits 6 and 7, the travel types the two rules that do not leave lead to. The leaving
        // rule's target, 0, adds no bit.
        EXPECT_EQ(transitSwitch.mTravelTypes, 0xC0) << c.facing;
        // The bus, train and subway bits of the targets, and subway to light rail.
        EXPECT_EQ(transitSwitch.mKindMask, 0x04 | 0x08 | 0x40) << c.facing;
    }
}

// Both ends of the ferry lie just east of a road cell: departure (8, 8) beside (7, 8), arrival (3,
// 8) beside (2, 8). Edge 2 of each road cell therefore leads into a terminal.
TEST_F(TransitSwitchGraphTest, FerryTerminalsJoinTheRoadsBesideThem)
{
    // Has to be set before the rebuild, which copies it into the terminal's network info.
    mSimulator->mTuning.mfInverseCapacity[0] = 0.5f;
    for (int x : {7, 2})
        EastWestRoad(x, 8);
    cTraffic::FerryTerminal departure;
    departure.mDepartureX = 8;
    departure.mDepartureZ = 8;
    departure.mArrivalX = 3;
    departure.mArrivalZ = 8;
    departure.mTravelTypes = 0x3; // walkers and cars
    mSimulator->mFerryTerminals.push_back(departure);
    RebuildCity();

    EXPECT_EQ(Node(8, 8).mFlags, cTraffic::PathNodeInfo::kFlagFerryTerminal);
    for (int network : {0, 1})
    {
        const cTraffic::NetworkInfo* info = mSimulator->GetNetworkInfo(network, 8, 8);
        ASSERT_NE(info, nullptr) << network;
        EXPECT_EQ(info->mConnectionCount, 1);
        EXPECT_EQ(info->mNetworkType, 0);
        EXPECT_FLOAT_EQ(info->mInverseCapacity, 0.5f);
    }
    const uint16 eastWest = Bit(0, 2) | Bit(2, 0);
    // Buses may not drive into either end.
    EXPECT_EQ(Node(7, 8).mConnections[cTraffic::kTravelTypeCar], eastWest);
    // Bit(0, 2) is missing, the way east into the terminal cell; the way out of it to the west
    // remains.
    EXPECT_EQ(Node(7, 8).mConnections[cTraffic::kTravelTypeBus], Bit(2, 0));
    EXPECT_EQ(Node(2, 8).mConnections[cTraffic::kTravelTypeBus], Bit(2, 0));
    // Arrivals leave the terminal west and join the road there.
    EXPECT_EQ(Node(2, 8).mConnections[cTraffic::kTravelTypeCar], eastWest | Bit(2, 2));
    EXPECT_EQ(Node(3, 8).mConnections[cTraffic::kTravelTypeCar], 0x1111);
    EXPECT_EQ(Node(3, 8).mConnections[cTraffic::kTravelTypeBus], 0);
}

// Strike state 1 is a strike and 2 is normal service. In a strike a switch still shows its
// capacity of 40 but nothing available or used, while a terminal shows 0 throughout.
TEST_F(TransitSwitchGraphTest, QueryDataOfSwitchesAndTerminalsDuringAStrike)
{
    cTraffic::TransitSwitch& station = PlaceSwitch({{5, 5}});
    // The fractions are there to show that the answer cuts them off: 40.7 becomes 40 and 12.9
    // becomes 12.
    station.mCapacity = 40.7f;
    station.mLastUsage = 12.9f;
    station.mUsageRatio = 0.3f;
    cTraffic::FerryTerminal terminal;
    terminal.mLotX = 10;
    terminal.mLotZ = 3;
    terminal.mLastPassengers = 25;
    mSimulator->mFerryTerminals.push_back(terminal);
    // The terminal is stored under cell (10, 3) but asked for at (9, 2), so it is found only by
    // way of the lot that covers both cells.
    mLots.Add({9, 2, 10, 4}, 0);

    struct Case
    {
        int strike;
        uint32 x, z;
        int32 available, capacity, usage;
        float ratio;
    };
    for (const Case& c : {Case{2, 5, 5, 40, 40, 12, 0.3f}, Case{1, 5, 5, 0, 40, 0, 0.0f},
                          Case{2, 9, 2, 25, 25, 25, 1.0f}, Case{1, 9, 2, 0, 0, 0, 0.0f}})
    {
        mSimulator->mTransitStrikeState = c.strike;
        cIVQMTrafficSimulator::TransitSwitchQueryData data;
        // A value the answer has to overwrite, so that the 0 expected below cannot be a leftover.
        data.mMonthlyCost = 99;
        ASSERT_TRUE(mSimulator->GetTransitSwitchQueryData(c.x, c.z, data)) << c.strike << " " << c.x;
        EXPECT_EQ(data.mAvailableCapacity, c.available) << c.strike << " " << c.x;
        EXPECT_EQ(data.mCapacity, c.capacity) << c.strike << " " << c.x;
        EXPECT_EQ(data.mUsage, c.usage) << c.strike << " " << c.x;
        EXPECT_FLOAT_EQ(data.mUsageRatio.GetFraction(), c.ratio) << c.strike << " " << c.x;
        EXPECT_EQ(data.mMonthlyCost, 0);
    }
    // A cell with neither leaves the answer alone.
    cIVQMTrafficSimulator::TransitSwitchQueryData untouched;
    untouched.mCapacity = 3;
    EXPECT_FALSE(mSimulator->GetTransitSwitchQueryData(1, 1, untouched));
    EXPECT_FALSE(mSimulator->GetTransitSwitchQueryData(400, 1, untouched));
    EXPECT_EQ(untouched.mCapacity, 3);
}
