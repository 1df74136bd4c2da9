// How a traffic automaton picks the neighbour connection it can drive to
// soonest, asking the traffic simulator's path finder for each.
#include "VQMAutomata/tests/Fixtures/TrafficRouteWorld.h"
#include "VQMLib/tests/Utility/FakeNeighborsSimulator.h"
#include "VQMLib/tests/Utility/NullVQMPathFinder.h"
#include "VQMLib/tests/Utility/NullVQMTrafficSimulator.h"
#include "VQMLib/tests/Utility/SizedCity.h"

#include <gtest/gtest.h>

#include <map>
#include <utility>
#include <vector>

namespace
{
// Routes of a set number of cells to the listed end cells, none elsewhere;
// keeps the rectangles it was asked for.
class cCountedRoutesPathFinder : public NullVQMPathFinder
{
public:
    // Keeps the caller's pointer, so the deque must outlive the FindPath call that fills it.
    void SetRouteInfo(std::deque<RouteData>* route) override { mpRoute = route; }
    void SetStartRect(VQMRect<int> rect) override { mStarts.push_back(rect); }
    void SetEndRect(VQMRect<int> rect) override { mEnd = rect; }
    // Looks up the first corner of the end rectangle and notes the search even when it fails, so a
    // test can see which cells were asked for. The steps it writes are blank, as their number is
    // what the choice is made by.
    int FindPath() override
    {
        mEnds.push_back(mEnd);
        auto found = mRouteCells.find({mEnd.x1, mEnd.z1});
        if (found == mRouteCells.end() || !mpRoute)
            return 0;
        mpRoute->assign(size_t(found->second), RouteData{});
        return 1;
    }

    std::map<std::pair<int, int>, int> mRouteCells;
    std::vector<VQMRect<int>> mStarts;
    std::vector<VQMRect<int>> mEnds;

private:
    std::deque<RouteData>* mpRoute = nullptr;
    VQMRect<int> mEnd;
};

// Hands out the same path finder for every request, so the searches of a whole test collect in one
// record.
class cOnePathFinderTrafficSimulator : public cUncounted<cNullVQMTrafficSimulator>
{
public:
    bool CreatePathFinder(cIVQMPathFinder** out) override
    {
        *out = &mFinder;
        return true;
    }

    cCountedRoutesPathFinder mFinder;
};

// Both simulators are plain pointers that a test can set to null to leave one out.
class cConnectedCity : public cSizedCity
{
public:
    cConnectedCity() : cSizedCity(8, 8) {}
    cIVQMNeighborsSimulator* GetNeighborsSimulator() const override { return mpNeighbors; }
    cIVQMTrafficSimulator* GetTrafficSimulator() const override { return mpTraffic; }

    cIVQMNeighborsSimulator* mpNeighbors = nullptr;
    cIVQMTrafficSimulator* mpTraffic = nullptr;
};

class NeighborConnectionChoiceTest : public ::testing::Test
{
protected:
    // Lays road pieces along the west, east and north edges, where the tests' connections lead.
    // The south edge has none except at its two corners.
    NeighborConnectionChoiceTest()
    {
        mCity.mpNeighbors = &mNeighbors;
        mCity.mpTraffic = &mTraffic;
        WL::spTrafficNetworkMap = &mMap;
        for (int i = 0; i < 8; ++i)
        {
            mEdgePieces.emplace_back(0, i, nullptr);
            mEdgePieces.emplace_back(7, i, nullptr);
            mEdgePieces.emplace_back(i, 0, nullptr);
        }
        // Placed once all the pieces are made. The deque does not move its elements when it grows
        // at the end, so the map's pointers hold.
        for (cRouteRoadPiece& piece : mEdgePieces)
            mMap.Place(piece);
        // The reference taken here is given back in the destructor, whose body runs before the
        // manager and the map are destroyed.
        mAutomaton->AddRef();
        // The middle of cell (3, 3) with cells 16 wide: 3 x 16 + 8 = 56.
        mAutomaton->mPosition = {3 * 16 + 8, 0, 3 * 16 + 8};
    }
    ~NeighborConnectionChoiceTest() override
    {
        mAutomaton->Release();
        WL::spTrafficNetworkMap = nullptr;
    }

    // The connection keeps its cell outside the city, while the route is filed under the nearest
    // cell inside: (-1, 2) becomes (0, 2). With 0 route cells the connection exists but cannot be
    // reached.
    void Connect(int type, int x, int z, int routeCells)
    {
        cFakeNeighborConnection& connection = mNeighbors.mConnections.emplace_back(type, nullptr);
        connection.mCellX = x;
        connection.mCellZ = z;
        if (routeCells > 0)
            mTraffic.mFinder.mRouteCells[{std::clamp(x, 0, 7), std::clamp(z, 0, 7)}] = routeCells;
    }
    // The cell must have a piece, since the map's answer is used without a check.
    cIVQMNetworkOccupant* PieceAt(int x, int z) { return mMap.SafeGetTileInfoAtCell(x, z)->piece; }

    cConnectedCity mCity;
    cFakeNeighborsSimulator mNeighbors;
    cOnePathFinderTrafficSimulator mTraffic;
    cRouteNetworkMap mMap;
    std::deque<cRouteRoadPiece> mEdgePieces;
    cRouteAutomataManager mManager;
    cRouteAutomaton* mAutomaton = new cRouteAutomaton(&mManager);
};

// The road and the highway are both five cells away, and the highway wins although it was
// connected later, so ties follow the order of the networks and not that of the connections. The
// rail connection is nearest, with one cell, but is not considered. The dirt road then wins
// outright with 4 against 5.
TEST_F(NeighborConnectionChoiceTest, ShortestRouteWinsAndTiesKeepTheEarlierNetwork)
{
    Connect(cIVQMNeighborsSimulator::kRoad, -1, 2, 5);
    Connect(cIVQMNeighborsSimulator::kHighway, 8, 3, 5);
    Connect(cIVQMNeighborsSimulator::kRail, 3, -1, 1);
    EXPECT_EQ(mAutomaton->FindBestNeighborConnection(), PieceAt(7, 3));

    Connect(cIVQMNeighborsSimulator::kDirtRoad, 5, -1, 4);
    EXPECT_EQ(mAutomaton->FindBestNeighborConnection(), PieceAt(5, 0));
}

// The ground highway is asked for before the avenue although it was connected second. (8, 9) is
// brought back inside on both axes, giving (7, 7). Without any route every search fails and the
// answer is null.
TEST_F(NeighborConnectionChoiceTest, EachSearchRunsFromTheAutomatonsCellToTheClampedConnectionCell)
{
    Connect(cIVQMNeighborsSimulator::kAvenue, 8, 9, 0);
    Connect(cIVQMNeighborsSimulator::kGroundHighway, -1, 4, 0);
    EXPECT_EQ(mAutomaton->FindBestNeighborConnection(), nullptr);
    const std::vector<VQMRect<int>> ends = {{0, 4, 0, 4}, {7, 7, 7, 7}};
    EXPECT_EQ(mTraffic.mFinder.mEnds, ends);
    for (const VQMRect<int>& start : mTraffic.mFinder.mStarts)
        EXPECT_EQ(start, (VQMRect<int>{3, 3, 3, 3}));
}

// A reachable connection stands throughout, so the null answers come from the simulator that is
// left out, first the traffic one and then the neighbours one.
TEST_F(NeighborConnectionChoiceTest, NothingIsFoundWithoutTheSimulators)
{
    Connect(cIVQMNeighborsSimulator::kRoad, -1, 2, 5);
    mCity.mpTraffic = nullptr;
    EXPECT_EQ(mAutomaton->FindBestNeighborConnection(), nullptr);
    mCity.mpTraffic = &mTraffic;
    mCity.mpNeighbors = nullptr;
    EXPECT_EQ(mAutomaton->FindBestNeighborConnection(), nullptr);
}
} // namespace
