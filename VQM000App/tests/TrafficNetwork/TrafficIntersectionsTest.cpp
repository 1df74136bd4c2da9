/*
 * Tests the traffic lights, stop signs and rail crossings of cVQMTrafficIntersections, and the
 * track switches of cVQMTrainJunctions, without a real map or city behind them. Piece puts a tile
 * into the fake network map, AddIntersection derives the controls of its edges from its stop
 * points and neighbours, and ticks or train marks then change the edges and the props in the cell.
 * The fakes stand in for the map, the occupant manager and the traffic simulator. The tuning and
 * the simulator pointer are global, so the fixture restores them after each test.
 */
#include "HBFrame/Jaxell/Objects/cJXAutoRefCount.h"
#include "HBFrame/Jaxell/tests/Uncounted.h"
#include "VQM000App/TrafficNetwork/cStoplightPropFilter.h"
#include "VQM000App/TrafficNetwork/cVQMTrafficIntersections.h"
#include "VQM000App/TrafficNetwork/cVQMTrainJunctions.h"
#include "VQM000App/tests/TrafficNetwork/NetworkMapTestAutomaton.h"
#include "VQM000App/tests/TrafficNetwork/NetworkMapTestPiece.h"
#include "VQMAutomata/Managers/cVQMAutomataManager.h"
#include "VQMAutomata/Paths/VQMPathKey.h"
#include "VQMAutomata/tests/Fixtures/PathSetFixture.h"
#include "VQMLib/Windows/WLAccessors.h"
#include "VQMLib/tests/Occupants/FakePropOccupant.h"
#include "VQMLib/tests/Occupants/NullVQMOccupantManager.h"
#include "VQMLib/tests/Utility/NullVQMTrafficNetworkMap.h"
#include "VQMLib/tests/Utility/NullVQMTrafficSimulator.h"
#include "VQMLib/tests/Utility/SizedCity.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cfloat>
#include <map>
#include <memory>

namespace
{
using tLightEdge = cVQMTrafficIntersections::IntersectionInfo;
using tLights = cVQMTrafficIntersections;

constexpr uint32 kLightRoad = 1u << cIVQMNetworkManager::kRoad;
constexpr uint32 kLightRail = 1u << cIVQMNetworkManager::kRail;
constexpr uint32 kLightStreet = 1u << cIVQMNetworkManager::kStreet;
constexpr uint32 kLightAvenue = 1u << cIVQMNetworkManager::kAvenue;

// Tiles by cell; a piece's neighbour across an edge is the first tile of the
// next cell that way.
class cLightsNetworkMap : public cUncounted<cNullVQMTrafficNetworkMap>
{
public:
    // The pointer leads into the map's own node, which stays in place when other cells are added;
    // it ends when the cell is erased or the map cleared.
    tVQMTrafficTileInfo* GetTileInfoAtCell(int x, int z) override
    {
        auto found = mTiles.find({x, z});
        return found == mTiles.end() ? nullptr : &found->second;
    }
    tVQMTrafficTileInfo* GetTileInfoAtNeighborEdge(cIVQMNetworkOccupant* piece, int edge, bool,
                                                   uint32) override
    {
        // Edge 0 leads to x - 1, edge 1 to z - 1, edge 2 to x + 1 and edge 3 to z + 1, so opposite
        // edges differ by 2. From (4, 4) edge 2 gives (5, 4).
        static constexpr int kDeltas[4][2] = {{-1, 0}, {0, -1}, {1, 0}, {0, 1}};
        uint32 x = 0;
        uint32 z = 0;
        piece->GetOccupiedCell(x, z);
        return GetTileInfoAtCell(int(x) + kDeltas[edge][0], int(z) + kDeltas[edge][1]);
    }
    const VQMRect<int>& GetVisibleCellRect() override { return mVisible; }

    std::map<std::pair<int, int>, tVQMTrafficTileInfo> mTiles;
    VQMRect<int> mVisible{0, 0, 15, 15};
};

// A prop that stands where it is put.
class cLightsProp : public cFakePropOccupant
{
public:
    void GetPosition(float pos[3]) override { std::copy(mAt, mAt + 3, pos); }
    void SetPosition(const float pos[3]) override { std::copy(pos, pos + 3, mAt); }
    float mAt[3] = {};
};

// The props standing in each cell.
class cLightsOccupantManager : public cUncounted<cNullVQMOccupantManager>
{
public:
    bool Init() override { return true; }
    bool Shutdown() override { return true; }
    bool SetCitySize(float, float) override { return true; }
    // Looks in the single cell at min and ignores max, so it answers only for queries of one cell.
    // Each prop listed gains a reference, which ReleaseOccupantList gives back; a list that is not
    // returned there would keep its props alive.
    bool GetOccupantsByStandardCityCells(ilist<cIVQMOccupant*>& list, int const* min, int const*,
                                         cIVQMOccupantFilter* filter, uint32) override
    {
        for (auto& [cell, prop] : mProps)
            if (cell == std::pair{min[0], min[1]} && filter->IsOccupantIncluded(prop->AsOccupant()))
            {
                prop->AddRef();
                list.push_back(prop->AsOccupant());
            }
        return true;
    }
    void ReleaseOccupantList(ilist<cIVQMOccupant*>& list) override
    {
        for (cIVQMOccupant* occupant : list)
            occupant->Release();
        list.clear();
    }
    std::multimap<std::pair<int, int>, cJXAutoRefCount<cLightsProp>> mProps;
};

// Trips arriving at every cell from edges 1 and 3 only.
class cOddAxisTraffic : public cUncounted<cNullVQMTrafficSimulator>
{
public:
    cOddAxisTraffic()
    {
        // The first index is the edge of arrival. Together the odd edges get 7 + 5 = 12 and the
        // even ones nothing, which pushes the traffic ratio to its limit.
        mDensity.mPublished[1][2] = 7;
        mDensity.mPublished[3][0] = 5;
    }
    const TrafficEdgeDensity& GetTrafficEdgeDensity(uint8, uint8, TravelType, bool) const override
    {
        return mDensity;
    }
    TrafficEdgeDensity mDensity;
};

class cLightsTrain : public cNetworkMapTestAutomaton
{
public:
    // The behaviour is fixed when the train is made, so a test can have ordinary trains and one
    // driven by the player side by side.
    explicit cLightsTrain(uint32 behavior) : cNetworkMapTestAutomaton(0, 0), mBehavior(behavior) {}
    uint32 GetBehavior() override { return mBehavior; }
    uint32 mBehavior;
};

class TrafficIntersectionsTest : public PathSetFixture
{
protected:
    void SetUp() override
    {
        mSavedTuning = cVQMAutomataManager::sTuningParams;
        // Four different times, so that an expected value shows which of them an edge has taken.
        auto& times = cVQMAutomataManager::sTuningParams.mfCollisionFloats;
        times[0] = 1.0f; // stop-sign wait
        times[1] = 4.0f; // street light
        times[2] = 5.0f; // road cycle
        times[3] = 7.0f; // avenue cycle
        mLights.SetPropSource(&mOccupants, mFilter);
    }
    void TearDown() override
    {
        mLights.ClearIntersectionMap();
        // Some tests point this global at a simulator on their own stack, which is gone by now.
        WL::spTrafficSim = nullptr;
        cVQMAutomataManager::sTuningParams = mSavedTuning;
    }

    // A usable piece at the cell connecting across every edge, with a stop
    // point of the path type entering at each edge of the list.
    cNetworkMapTestPiece& Piece(uint32 networks, int x, int z, std::initializer_list<uint8> stopEdges,
                                uint32 pathType = 1)
    {
        // The pieces are held by pointer, so the references handed to a test stay valid when the
        // vector grows.
        auto& piece =
            *mPieces.emplace_back(std::make_unique<cNetworkMapTestPiece>(networks, VQMRect<int>{x, z, x, z}));
        piece.mActiveEdges = 0xF;
        Paths& paths = mPaths.emplace_back(NewSet());
        // Stop points stand in the middle of the cell: cell 4 gives 4 * 16 + 8 = 72. With no stop
        // edges listed the piece gets none, and then it makes no intersection of its own.
        for (uint8 edge : stopEdges)
            paths->NewStopPoint({float(x) * 16 + 8, 0, float(z) * 16 + 8}, StopKey(pathType, 0, edge, 255));
        piece.mpPiecePaths = paths;
        // The piece can now be found as a neighbour, but it is no intersection until the test
        // passes it to AddIntersection.
        mMap.mTiles[{x, z}].piece = &piece;
        return piece;
    }
    cFakePropOccupant& Stoplight(int x, int z, int orientation, bool facesItsEdge)
    {
        cJXAutoRefCount<cLightsProp> prop(new cLightsProp);
        prop->AddOccupantGroup(cStoplightPropFilter::kStoplightPropGroup);
        prop->AddProperty(tLights::kStoplightProperty, 1u, false);
        prop->mOrientation = orientation;
        // Without the flag a light belongs to the edge opposite its orientation, so orientation 2
        // unflagged and orientation 0 flagged both serve edge 0.
        if (facesItsEdge)
            prop->SetFlag(tLights::kFlagFacesItsEdge);
        // The map of props keeps its own reference, so the prop outlives the local one and the
        // result stays valid for the test.
        return *mOccupants.mProps.emplace(std::pair{x, z}, prop)->second;
    }
    cFakePropOccupant& Gate(int x, int z, uint32 state)
    {
        cJXAutoRefCount<cLightsProp> prop(new cLightsProp);
        prop->AddOccupantGroup(cStoplightPropFilter::kRailCrossingPropGroup);
        prop->mPropState = state;
        return *mOccupants.mProps.emplace(std::pair{x, z}, prop)->second;
    }
    tVQMTrafficTileInfo& Record(int x, int z) { return mMap.mTiles[{x, z}]; }
    cVQMTrafficIntersections::IntersectionArray& Lights(cNetworkMapTestPiece& piece)
    {
        // Meant for a piece that has an intersection. The record is looked up anew at each call,
        // so a test that clears or adds intersections does not hold on to an old one.
        auto* record = mLights.Find(&piece);
        EXPECT_NE(record, nullptr);
        return *record;
    }

    cVQMAutomataTuningParams mSavedTuning;
    cSizedCity mCity{16, 16};
    cLightsNetworkMap mMap;
    cLightsOccupantManager mOccupants;
    cJXAutoRefCount<cStoplightPropFilter> mFilter{new cStoplightPropFilter};
    std::vector<Paths> mPaths;
    std::vector<std::unique_ptr<cNetworkMapTestPiece>> mPieces;
    // Declared last, so it is destroyed first, while the map it refers to and the pieces and props
    // it has gathered still exist.
    cVQMTrafficIntersections mLights{mMap};
};

TEST_F(TrafficIntersectionsTest, EdgesTakeTheirControlFromThePieceAndItsNeighbours)
{
    // The road clock stands at 2 s in phase 1 and the avenue clock at 3 s in phase 0. The timers
    // expected below are what is left of the cycles: 5 - 2 = 3 s for the road and 7 - 3 = 4 s for
    // the avenue.
    mLights.SetClocks(2.0f, 1, 3.0f, 0);
    cNetworkMapTestPiece& road = Piece(kLightRoad, 4, 4, {0, 1, 2});
    Piece(kLightStreet, 5, 4, {});
    Piece(kLightAvenue, 4, 3, {});
    road.mActiveEdges = 0x7; // no connection across edge 3
    cNetworkMapTestPiece& avenue = Piece(kLightAvenue, 8, 8, {0, 1});
    cNetworkMapTestPiece& rail = Piece(kLightRail, 10, 10, {0}, 3);
    cNetworkMapTestPiece& plain = Piece(kLightRoad, 12, 12, {});
    for (cNetworkMapTestPiece* piece : {&road, &avenue, &rail, &plain})
        mLights.AddIntersection(piece);
    EXPECT_EQ(mLights.Find(&plain), nullptr) << "no stop points, no intersection";

    const struct
    {
        cNetworkMapTestPiece* piece;
        int edge;
        tLightEdge expected;
    } cases[] = {
        // Road phase 1: the odd edges go; the timer is what is left of the cycle.
        {&road, 0, {tLights::kControlStopLight, 0, 0, 5.0f, 5.0f, 3.0f}},
        // Towards an avenue the green lasts the avenue cycle.
        {&road, 1, {tLights::kControlStopLight, 1, 0, 7.0f, 5.0f, 3.0f}},
        {&road, 2, {tLights::kControlStopSign, 0, 0, 4.0f, 1.0f, 1.0f}},
        {&road, 3, {tLights::kControlNone, 1, 0, 0, 0, 0}},
        // Avenue phase 0: the even edges go, on the avenue clock.
        {&avenue, 0, {tLights::kControlStopLight, 1, 0, 5.0f, 7.0f, 4.0f}},
        {&avenue, 1, {tLights::kControlStopLight, 0, 0, 5.0f, 7.0f, 4.0f}},
        {&avenue, 2, {tLights::kControlNone, 1, 0, 0, 0, 0}},
        {&rail, 0, {tLights::kControlCrossing, 1, 0, 0, 0, 0}},
    };
    for (const auto& c : cases)
    {
        const tLightEdge& edge = Lights(*c.piece).edges[c.edge];
        SCOPED_TRACE(testing::Message() << "network " << c.piece->mNetworkFlag << " edge " << c.edge);
        EXPECT_EQ(edge.control, c.expected.control);
        EXPECT_EQ(edge.go, c.expected.go);
        EXPECT_FLOAT_EQ(edge.greenTime, c.expected.greenTime);
        EXPECT_FLOAT_EQ(edge.redTime, c.expected.redTime);
        EXPECT_FLOAT_EQ(edge.timer, c.expected.timer);
    }
}

TEST_F(TrafficIntersectionsTest, ANeighbourAddedLaterReinitialisesTheIntersection)
{
    cNetworkMapTestPiece& road = Piece(kLightRoad, 4, 4, {2});
    mMap.mTiles.erase({5, 4});
    mLights.AddIntersection(&road);
    ASSERT_EQ(Lights(road).edges[2].control, tLights::kControlStopLight);
    cNetworkMapTestPiece& street = Piece(kLightStreet, 5, 4, {});
    // The street has no stop points and becomes no intersection itself, but adding it makes its
    // neighbours work out their edges again: towards a street, edge 2 changes from a light to a
    // stop sign.
    mLights.AddIntersection(&street);
    EXPECT_EQ(Lights(road).edges[2].control, tLights::kControlStopSign);
}

TEST_F(TrafficIntersectionsTest, ClocksRunTheirCyclesAndToggleTheirPhases)
{
    // Starting one cell before the first makes the timing pass begin at (0, 0).
    mLights.SetTimingCursor(-1, 0);
    mLights.TickIntersections(4900);
    EXPECT_NEAR(mLights.GetRoadClock(), 4.9f, 1e-4f);
    // Ticks are in milliseconds: 4900 + 100 fills the 5 s road cycle, so that clock starts again
    // at 0 and its phase changes. The avenue clock has reached 5 of its 7 s and needs the 2000 ms
    // below to turn.
    mLights.TickIntersections(100);
    EXPECT_EQ(mLights.GetRoadClock(), 0.0f);
    EXPECT_EQ(mLights.GetRoadPhase(), 1);
    EXPECT_NEAR(mLights.GetAvenueClock(), 5.0f, 1e-4f);
    EXPECT_EQ(mLights.GetAvenuePhase(), 0);
    mLights.TickIntersections(2000);
    EXPECT_EQ(mLights.GetAvenuePhase(), 1);
}

TEST_F(TrafficIntersectionsTest, AGreenLightTurnsAmberOnceThenRedWithItsProps)
{
    cNetworkMapTestPiece& road = Piece(kLightRoad, 4, 4, {0});
    mMap.mTiles.erase({3, 4});
    mLights.AddIntersection(&road);
    // Flagged lights show the edge they face, others the opposite edge.
    cFakePropOccupant& facing = Stoplight(4, 4, 0, true);
    // Facing the opposite way without the flag, this light shows edge 0 just as the flagged one
    // does. The next light is flagged for edge 1, which has no stop point and so no control.
    cFakePropOccupant& across = Stoplight(4, 4, 2, false);
    cFakePropOccupant& otherEdge = Stoplight(4, 4, 1, true);
    // No light state is expected to overwrite this 9, which shows at the end that the prop was
    // left alone.
    otherEdge.mPropState = 9;
    // Gathers the props of the cell, which were put there after the intersection was added.
    mLights.UpdateIntersection(&road);
    tLightEdge& edge = Lights(road).edges[0];
    // The edge is set by hand to a green with 1 s left; the props do not follow such a write, so
    // they are brought into line by the call below.
    edge.go = 1;
    edge.timer = 1.0f;
    mLights.UpdateIntersectionProps(&road, Lights(road), false);
    EXPECT_EQ(facing.mPropState, tLights::kPropGreen);

    // Leaves 0.7 s on the timer, which is already within the amber time.
    mLights.TickSingleIntersection(&road, Lights(road), 0.3f);
    EXPECT_EQ(edge.amber, 1);
    EXPECT_EQ(facing.mPropState, tLights::kPropAmber);
    EXPECT_EQ(across.mPropState, tLights::kPropAmber);
    // Another mark value: the second tick, still amber, must not write to the prop, as the amber
    // state is sent only when it begins.
    facing.mPropState = 7;
    mLights.TickSingleIntersection(&road, Lights(road), 0.3f);
    EXPECT_EQ(facing.mPropState, 7u) << "amber shown again";

    // The three ticks add up to the 1 s of green. The edge then stops, drops its amber flag and
    // loads the timer with its full red time.
    mLights.TickSingleIntersection(&road, Lights(road), 0.4f);
    EXPECT_EQ(edge.go, 0);
    EXPECT_EQ(edge.amber, 0);
    EXPECT_FLOAT_EQ(edge.timer, edge.redTime);
    EXPECT_EQ(facing.mPropState, tLights::kPropRed);
    EXPECT_EQ(across.mPropState, tLights::kPropRed);
    EXPECT_EQ(otherEdge.mPropState, 9u) << "a light of an uncontrolled edge";
}

TEST_F(TrafficIntersectionsTest, OnlyVisibleIntersectionsTickAndTheirPropsAreGatheredOnce)
{
    cNetworkMapTestPiece& seen = Piece(kLightRoad, 4, 4, {0});
    cNetworkMapTestPiece& unseen = Piece(kLightRoad, 12, 12, {0});
    mLights.AddIntersection(&seen);
    mLights.AddIntersection(&unseen);
    cFakePropOccupant& light = Stoplight(4, 4, 2, false);
    // Cells 0 to 7 are seen, so the piece at (12, 12) is left out.
    mMap.mVisible = {0, 0, 7, 7};
    // Read from the unseen piece but used for both, since two alike road pieces added at the same
    // clock start with the same timer.
    const float before = Lights(unseen).edges[0].timer;
    mLights.TickIntersections(100);
    // The props were never asked for by the test: the first tick that sees the intersection
    // gathers them, and the unseen one still has none.
    EXPECT_EQ(Lights(seen).props.size(), 1u);
    EXPECT_EQ(Lights(unseen).props.size(), 0u);
    EXPECT_NEAR(Lights(seen).edges[0].timer, before - 0.1f, 1e-4f);
    EXPECT_FLOAT_EQ(Lights(unseen).edges[0].timer, before);
    light.mPropState = 5;
    mLights.RemoveIntersection(&seen);
    EXPECT_EQ(mLights.Find(&seen), nullptr);
}

TEST_F(TrafficIntersectionsTest, AClusterSwitchesWithItsFirstMadeMemberAndSplitsTheCycleByTraffic)
{
    cOddAxisTraffic traffic;
    WL::spTrafficSim = &traffic;
    // Both orders are tried to show that the member added first leads the cluster, whichever side
    // it stands on.
    for (bool westFirst : {true, false})
    {
        mLights.ClearIntersectionMap();
        cNetworkMapTestPiece& west = Piece(kLightRoad, 4, 4, {0, 1, 2, 3});
        cNetworkMapTestPiece& east = Piece(kLightRoad, 5, 4, {0, 1, 2, 3});
        cNetworkMapTestPiece& first = westFirst ? west : east;
        cNetworkMapTestPiece& second = westFirst ? east : west;
        mLights.AddIntersection(&first);
        mLights.AddIntersection(&second);
        // The two members disagree on purpose, 2.5 s against 4 s. The update is asked for through
        // the second, yet both must end up with the timer of the first.
        Lights(first).edges[0] = {tLights::kControlStopLight, 1, 0, 5, 5, 2.5f};
        Lights(second).edges[0] = {tLights::kControlStopLight, 1, 0, 5, 5, 4.0f};
        mLights.UpdateIntersectionTiming(&second, Lights(second));
        SCOPED_TRACE(westFirst ? "west first" : "east first");
        for (cNetworkMapTestPiece* member : {&west, &east})
            for (int i = 0; i < 4; ++i)
            {
                const tLightEdge& edge = Lights(*member).edges[i];
                const bool odd = i & 1;
                EXPECT_FLOAT_EQ(edge.timer, 2.5f);
                EXPECT_EQ(edge.go, odd ? 0 : 1);
                // The two greens share a cycle of 10 s. Traffic of 12 against 0 is limited to a
                // ratio of 2 to 1, which gives the odd edges 20 / 3 s and the even ones 10 / 3 s;
                // the red of one axis is the green of the other.
                EXPECT_NEAR(edge.greenTime, odd ? 20.0f / 3 : 10.0f / 3, 1e-4f);
                EXPECT_NEAR(edge.redTime, odd ? 10.0f / 3 : 20.0f / 3, 1e-4f);
            }
    }
}

TEST_F(TrafficIntersectionsTest, TheTrafficRatioIsClampedAndEvenWithoutTraffic)
{
    cOddAxisTraffic traffic;
    // The even green is 10 / (ratio + 1) with the ratio odd / even held between 0.5 and 2. So 0
    // against 9 counts as 0.5 and gives 6.67 s, 3 against 1 counts as 2 and gives 3.33 s, and 2
    // against 3 stays 0.67 and gives 6 s. With no traffic at all the halves are equal.
    const struct
    {
        uint16 odd, even;
        float evenGreen;
    } cases[] = {{0, 0, 5.0f}, {0, 9, 10.0f / 1.5f}, {3, 1, 10.0f / 3}, {2, 3, 10.0f / (2.0f / 3 + 1)}};
    for (const auto& c : cases)
    {
        mLights.ClearIntersectionMap();
        traffic.mDensity = {};
        traffic.mDensity.mPublished[1][0] = c.odd;
        traffic.mDensity.mPublished[0][3] = c.even;
        WL::spTrafficSim = &traffic;
        cNetworkMapTestPiece& road = Piece(kLightRoad, 4, 4, {0, 1});
        mLights.AddIntersection(&road);
        mLights.UpdateIntersectionTiming(&road, Lights(road));
        EXPECT_NEAR(Lights(road).edges[0].greenTime, c.evenGreen, 1e-4f) << c.odd << " " << c.even;
    }
}

TEST_F(TrafficIntersectionsTest, TheTimingPassStopsAfterFourFilledCellsOrSixtyFourCells)
{
    for (int x : {2, 3, 6, 7, 9})
        Piece(kLightRoad, x, 0, {});
    mLights.SetTimingCursor(-1, 0);
    // A tick of 0 ms moves no clock but still runs the timing pass. It goes through the empty
    // cells and stops at the fourth filled one, counting x = 2, 3, 6 and 7, so 9 is not reached.
    // Pieces without stop points count as filled too.
    mLights.TickIntersections(0);
    int x = 0;
    int z = 0;
    mLights.GetTimingCursor(x, z);
    EXPECT_EQ(std::pair(x, z), std::pair(7, 0));
    mMap.mTiles.clear();
    // With nothing filled the pass ends after 64 cells, which is 64 / 16 = 4 rows on from (7, 0).
    mLights.TickIntersections(0);
    mLights.GetTimingCursor(x, z);
    EXPECT_EQ(std::pair(x, z), std::pair(7, 4)) << "64 empty cells of a 16-wide city";
}

TEST_F(TrafficIntersectionsTest, CheckIntersectionHoldsOnlyVisibleAutomataAtTheNextPiecesEdge)
{
    cNetworkMapTestPiece& from = Piece(kLightRoad, 4, 4, {});
    cNetworkMapTestPiece& to = Piece(kLightRoad, 5, 4, {0});
    mLights.AddIntersection(&to);
    Lights(to).edges[0] = {tLights::kControlStopLight, 0, 0, 5.0f, 6.0f, 2.0f};
    float seconds = 0;
    // A path of type 1 that enters at edge 0 and leaves by edge 2. Its exit picks the next cell,
    // (5, 4), whose edge 0 is the one checked.
    const uint32 towardsEast = VQMPathKey::Make(0, 1, 0, 0, 2);
    EXPECT_EQ(mLights.CheckIntersection(&from, nullptr, towardsEast, seconds), tLights::kRedLight);
    // The result is the time the light has already been in its state, not the time left: 6 s of
    // red less 2 s on the timer is 4. When the edge goes it is taken from the green, 5 - 2 = 3.
    EXPECT_FLOAT_EQ(seconds, 4.0f);
    Lights(to).edges[0].go = 1;
    EXPECT_EQ(mLights.CheckIntersection(&from, nullptr, towardsEast, seconds), tLights::kProceed);
    EXPECT_FLOAT_EQ(seconds, 3.0f);
    Lights(to).edges[0] = {tLights::kControlStopSign, 0, 0, 4.0f, 1.0f, 1.0f};
    EXPECT_EQ(mLights.CheckIntersection(&from, nullptr, towardsEast, seconds), tLights::kStopSign);
    // A stop sign has no cycle to measure, so the time is reported as the largest float.
    EXPECT_EQ(seconds, FLT_MAX);

    Lights(to).edges[0] = {tLights::kControlStopLight, 0, 0, 5.0f, 6.0f, 2.0f};
    // The view now begins at x = 5: the intersection is inside it, but the piece the automaton
    // comes from, at x = 4, is not, and that is enough to let it through.
    mMap.mVisible = {5, 0, 15, 15};
    EXPECT_EQ(mLights.CheckIntersection(&from, nullptr, towardsEast, seconds), tLights::kProceed)
        << "from outside the view";
    mMap.mVisible = {0, 0, 15, 15};
    // Exit 1 leads to (4, 3), where there is no tile; exit 255 and a null piece, checked next,
    // lead to no cell at all. Each of them must let the automaton proceed.
    EXPECT_EQ(mLights.CheckIntersection(&from, nullptr, VQMPathKey::Make(0, 1, 0, 0, 1), seconds),
              tLights::kProceed)
        << "towards a cell without an intersection";
    EXPECT_EQ(mLights.CheckIntersection(&from, nullptr, VQMPathKey::Make(0, 1, 0, 0, 255), seconds),
              tLights::kProceed);
    EXPECT_EQ(mLights.CheckIntersection(nullptr, nullptr, towardsEast, seconds), tLights::kProceed);
}

TEST_F(TrafficIntersectionsTest, TrainsHoldACrossingInTheOrderTheyCameAndThePlayersTrainFirst)
{
    cNetworkMapTestPiece& approach = Piece(kLightRoad, 4, 4, {});
    cNetworkMapTestPiece& crossing = Piece(kLightRail, 5, 4, {0}, 3);
    mLights.AddIntersection(&crossing);
    cFakePropOccupant& gate = Gate(5, 4, tLights::kCrossingOpen);
    mLights.UpdateIntersection(&crossing);
    cJXAutoRefCount<cLightsTrain> first(new cLightsTrain(0));
    cJXAutoRefCount<cLightsTrain> second(new cLightsTrain(0));
    cJXAutoRefCount<cLightsTrain> driven(new cLightsTrain(tLights::kPlayerDriveBehavior));
    const uint32 key = VQMPathKey::Make(0, 3, 0, 0, 2);
    float seconds = 0;

    mLights.MarkTrainInCell(first, 5, 4);
    // Marking a train that is already listed must change nothing, or a single unmark would not
    // free the crossing.
    mLights.MarkTrainInCell(first, 5, 4);
    mLights.MarkTrainInCell(second, 5, 4);
    EXPECT_EQ(Lights(crossing).trains.size(), 2u) << "a train listed twice";
    EXPECT_EQ(Lights(crossing).edges[0].go, 0);
    EXPECT_EQ(gate.mPropState, tLights::kCrossingClosing);
    // The train at the front of the list may pass and others wait, so the second gets its turn
    // only when the first is unmarked. A null automaton is never at the front and is held as long
    // as a train is listed.
    EXPECT_EQ(mLights.CheckIntersection(&approach, first, key, seconds), tLights::kProceed);
    EXPECT_EQ(mLights.CheckIntersection(&approach, second, key, seconds), tLights::kCrossingHeld);

    mLights.UnmarkTrainInCell(first, 5, 4);
    EXPECT_EQ(Lights(crossing).edges[0].go, 0) << "still held by the second";
    EXPECT_EQ(mLights.CheckIntersection(&approach, second, key, seconds), tLights::kProceed);
    EXPECT_EQ(mLights.CheckIntersection(&approach, nullptr, key, seconds), tLights::kCrossingHeld);

    // A train driven by the player goes to the front of the list instead of the end, so the second
    // train, which could pass a moment ago, has to wait again.
    mLights.MarkTrainInCell(driven, 5, 4);
    EXPECT_EQ(Lights(crossing).trains.front(), driven.operator->());
    EXPECT_EQ(mLights.CheckIntersection(&approach, second, key, seconds), tLights::kCrossingHeld);

    // The crossing reopens, and its gate with it, only when the last train on the list has gone.
    mLights.UnmarkTrainInCell(driven, 5, 4);
    mLights.UnmarkTrainInCell(second, 5, 4);
    EXPECT_EQ(Lights(crossing).edges[0].go, 1);
    EXPECT_EQ(gate.mPropState, tLights::kCrossingOpening);
}

TEST_F(TrafficIntersectionsTest, ATrainLeavingTheCityReopensTheCrossingItHeldAlone)
{
    cNetworkMapTestPiece& crossing = Piece(kLightRail, 5, 4, {0}, 3);
    mLights.AddIntersection(&crossing);
    cFakePropOccupant& gate = Gate(5, 4, tLights::kCrossingOpen);
    mLights.UpdateIntersection(&crossing);
    cJXAutoRefCount<cLightsTrain> train(new cLightsTrain(0));
    mLights.MarkTrainInCell(train, 5, 4);
    ASSERT_EQ(gate.mPropState, tLights::kCrossingClosing);
    // Unlike UnmarkTrainInCell this takes no cell, so the crossings the train holds have to be
    // found from the train alone.
    mLights.RemoveTrain(train);
    EXPECT_TRUE(Lights(crossing).trains.empty());
    EXPECT_EQ(Lights(crossing).edges[0].go, 1);
    // The edge is open straight after the removal; the gate is looked at after one more tick.
    mLights.TickIntersections(10);
    EXPECT_EQ(gate.mPropState, tLights::kCrossingOpening);
}

TEST_F(TrafficIntersectionsTest, SwitchingAPropsLightsTogglesThemAndClosesCrossings)
{
    cNetworkMapTestPiece& road = Piece(kLightRoad, 4, 4, {0, 1});
    mLights.AddIntersection(&road);
    cNetworkMapTestPiece& rail = Piece(kLightRail, 6, 4, {0}, 3);
    mLights.AddIntersection(&rail);
    cFakePropOccupant& light = Stoplight(4, 4, 0, true);
    // The intersection is found from where the prop stands: x = 67 and z = 73 both divide by 16 to
    // cell 4.
    float at[3] = {4 * 16 + 3, 0, 4 * 16 + 9};
    light.SetPosition(at);
    // The starting state depends on the clocks, so the test compares with it instead of expecting
    // a fixed one.
    const uint8 wasGo = Lights(road).edges[0].go;
    mLights.SwitchStoplightStates(&light);
    EXPECT_EQ(Lights(road).edges[0].go, uint8(1 - wasGo));
    // A switched light begins its new state with the full time: red if it was going, green if it
    // was not.
    EXPECT_FLOAT_EQ(Lights(road).edges[0].timer,
                    wasGo ? Lights(road).edges[0].redTime : Lights(road).edges[0].greenTime);
    EXPECT_EQ(Lights(rail).edges[0].go, 1) << "another cell";

    cFakePropOccupant& gate = Gate(6, 4, tLights::kCrossingOpen);
    float gateAt[3] = {6 * 16 + 1, 0, 4 * 16 + 1};
    gate.SetPosition(gateAt);
    mLights.SwitchStoplightStates(&gate);
    EXPECT_EQ(Lights(rail).edges[0].go, 0);
    // An open crossing has no times of its own, so the switch has to give it this 5 s.
    EXPECT_FLOAT_EQ(Lights(rail).edges[0].timer, 5.0f);
    mLights.SwitchStoplightStates(nullptr);
}

using TrainJunctionsTest = PathSetFixture;

TEST_F(TrainJunctionsTest, JunctionsCycleTheirKeysPerEdge)
{
    Paths paths = NewSet();
    auto lay = [&](uint32 type, uint32 lane, uint32 entry, uint32 exit) {
        // The junction flag goes on each path laid here, as these are the paths the junctions are
        // to be made from.
        Lay(*paths, PathKey(type, lane, entry, exit), {{0, 0, 0}, {16, 0, 0}},
            cIVQMPathInfo::kPathFlagJunction);
    };
    // Edge 1 gets three paths to choose from, two of them to the same exit on different lanes;
    // edges 3 and 0 get one each, and the one at edge 0 is of type 7 instead of 3.
    lay(3, 0, 1, 3);
    lay(3, 1, 1, 3);
    lay(3, 2, 1, 0);
    lay(3, 0, 3, 1);
    lay(7, 0, 0, 2);
    cNetworkMapTestPiece piece(kLightRail, {1, 1, 1, 1});
    piece.mpPiecePaths = paths;
    cNetworkMapTestPiece none(kLightRail, {2, 1, 2, 1});
    cVQMTrainJunctions junctions;
    junctions.AddTrainJunction(&piece);
    junctions.AddTrainJunction(&none);

    std::vector<uint32> keys;
    // Starts at a value that no edge here can have, so that the 0 below must come from the call.
    uint16 index = 9;
    ASSERT_EQ(junctions.GetTrainJunctionKeys(&piece, 1, keys, index), 3u);
    EXPECT_EQ(index, 0);
    EXPECT_EQ(junctions.GetTrainJunctionKeys(&piece, 0, keys, index), 1u) << "the other train kind";
    const std::vector<uint32> edgeOne = [&]
    {
        // A list of its own, because the call for edge 0 has replaced the contents of keys. Taking
        // the order from the junction itself also keeps the test free of assumptions about how the
        // keys are sorted.
        std::vector<uint32> listed;
        junctions.GetTrainJunctionKeys(&piece, 1, listed, index);
        return listed;
    }();
    const uint32 edgeThree = junctions.GetTrainJunctionPath(&piece, 3);
    // One toggle moves on every edge of the piece: edge 1 goes through its three keys and wraps
    // round to the first, while edge 3 with its single key comes back to the same path.
    for (int expected : {0, 1, 2, 0})
    {
        EXPECT_EQ(junctions.GetTrainJunctionPath(&piece, 1), edgeOne[expected]);
        EXPECT_EQ(junctions.GetTrainJunctionPath(&piece, 3), edgeThree);
        EXPECT_TRUE(junctions.ToggleTrainJunction(&piece));
    }
    EXPECT_EQ(junctions.GetTrainJunctionPath(&piece, 2), 0u);
    // This piece has no path set, so adding it made no junction and there is nothing to toggle.
    EXPECT_FALSE(junctions.ToggleTrainJunction(&none));
    EXPECT_EQ(junctions.GetTrainJunctionKeys(&none, 1, keys, index), 0u);
    // The list still held the key of edge 0, so being empty shows that the call clears it even
    // when it finds no junction.
    EXPECT_TRUE(keys.empty());
    junctions.RemoveTrainJunction(&piece);
    EXPECT_EQ(junctions.GetTrainJunctionPath(&piece, 1), 0u);
}
} // namespace
