/*
 * Checks which trips the traffic query draws after a click and when it draws them anew or takes
 * them away. The fixture points the global simulators at one routes setting before it makes the
 * tool, and the tests add trips to a single connection there. A click picks cells and a step
 * filter, the matching trips become paths in a path view, and that view is handed to the renderer.
 */
#include "HBFrame/Halberd/cJXMessage2Standard.h"
#include "VQM000App/tests/CityView/QueryRoutesWorld.h"
#include "VQM000App/tests/CityView/QueryToolWorld.h"
#include "VQM000App/tests/Water/SurfaceWaterWorld.h"

#include <gtest/gtest.h>

namespace
{
constexpr uint8 kToolRoutesCar = 1;
constexpr uint8 kToolRoutesSubway = 6;

// The traffic query in the tool's world, its trips on one neighbour
// connection so that they count wherever the click lands.
class QueryToolRoutes : public QueryToolWorld
{
protected:
    // The globals are set before MakeTool so that the tool finds them from the start. The
    // destructor goes the other way round: the tool is dropped while they still point at live
    // objects.
    QueryToolRoutes()
    {
        WL::spNeighborsSim = &mRoutes.mNeighbors;
        WL::spTrafficSim = &mRoutes.mTraffic;
        WL::spTrafficNetworkMap = &mRoutes.mNetworks;
        WL::spTerrainMap = &mRoutes.mTerrain;
        MakeTool(cVQMViewInputControlQuery::kTrafficQuery);
    }
    ~QueryToolRoutes() override
    {
        DropTool();
        WL::spTerrainMap = nullptr;
        WL::spTrafficNetworkMap = nullptr;
        WL::spTrafficSim = nullptr;
        WL::spNeighborsSim = nullptr;
    }
    // The move comes first because it sets what the tool hovers. The press only holds the button,
    // so the release is needed before routes appear.
    void Click(int x, int y)
    {
        mTool->OnMouseMove(x, y, 0);
        mTool->OnMouseDownL(x, y, 0);
        mTool->OnMouseUpL(x, y, 0);
    }
    // Zero stands for no path view as well as for an empty one.
    size_t PathCount() const { return mTool->GetPathView() ? mTool->GetPathView()->GetPaths().size() : 0; }

    cQueryRoutesSetting mRoutes;
    // Refers into mRoutes, so it has to be declared after it.
    cRoutesTestSource& mTrips = mRoutes.AddConnection(-1, 5);
};

TEST_F(QueryToolRoutes, ATrafficClickOnABuildingDrawsTheTripsThroughItsLotUntilTheNextClick)
{
    AddLot({4, 4, 6, 6});
    mTrips.mTrips.push_back(RoutesTestTrip(RoutesTestRun(0, 5, 5, kToolRoutesCar), 1));
    // This run passes at 12, outside the lot's 4 to 6, and must not be counted.
    mTrips.mTrips.push_back(RoutesTestTrip(RoutesTestRun(0, 5, 12, kToolRoutesCar), 1));
    mView.mZoom = 4;

    Click(5, 5);
    ASSERT_NE(mTool->GetPathView(), nullptr);
    EXPECT_EQ(PathCount(), 1u) << "only the trip through the lot";
    EXPECT_EQ(mTool->GetRouteCells(), (VQMRect<int>{4, 4, 6, 6}));
    EXPECT_EQ(mTool->GetPathView()->GetThickness(), 1.4f);
    ASSERT_EQ(mRenderer.mViewObjects.size(), 1u);
    EXPECT_EQ(mRenderer.mViewObjects[0].object, static_cast<cIVQMViewObject3D*>(mTool->GetPathView()));
    EXPECT_EQ(mRenderer.mViewObjects[0].stage, 5);
    EXPECT_EQ(mRenderer.mViewObjects[0].priority, 1000u);

    // New routes are drawn when the traffic says so, at the zoom of then.
    mTrips.mTrips.push_back(RoutesTestTrip(RoutesTestRun(0, 5, 4, kToolRoutesCar), 1));
    mView.mZoom = 5;
    cJXAutoRefCount<cJXMessage2Standard> changed(new cJXMessage2Standard);
    changed->SetType(cVQMViewInputControlQuery::kRoutesChangedMessage);
    // Handled during the send: the new count is checked with no tick in between. The added run at
    // 4 touches the lot's edge, which makes two paths.
    mServer->MessageSend(changed);
    EXPECT_EQ(PathCount(), 2u);
    EXPECT_EQ(mTool->GetPathView()->GetThickness(), 1.2f);

    Click(9, 9);
    EXPECT_EQ(mTool->GetPathView(), nullptr) << "a click on terrain draws nothing";
    EXPECT_TRUE(mRenderer.mViewObjects.empty());
}

// A piece's edge flagged 4 widens the cells towards that side.
class cWideningTestPiece : public cWaterTestPiece
{
public:
    using cWaterTestPiece::cWaterTestPiece;
    // Reports the edges for the piece's own network type and none for others.
    uint32 GetEdgeTypesFlag(eNetworkType type) override { return IsOfType(type) ? mEdges : 0; }
    uint32 mEdges = 0;
};

TEST_F(QueryToolRoutes, ASubwayPieceShowsTheSubwayStepsOnItsCellsOnly)
{
    cWideningTestPiece subway(3, 8, 1u << cIVQMNetworkManager::kSubway);
    // The 4 sits in the third byte from the bottom, the one for the +x side, so cell 3,8 grows to
    // 3..4,8.
    subway.mEdges = 0x00040000;
    mRenderer.Place(3, 8, static_cast<cFakeOccupant*>(&subway));
    // The subway run starts at 4, so it is met through the widened cell. The car trip crosses the
    // same cells and is left out by the step filter alone.
    mTrips.mTrips.push_back(RoutesTestTrip(RoutesTestRun(4, 6, 8, kToolRoutesSubway), 1));
    mTrips.mTrips.push_back(RoutesTestTrip(RoutesTestRun(0, 6, 8, kToolRoutesCar), 1));

    Click(3, 8);
    EXPECT_EQ(mTool->GetRouteCells(), (VQMRect<int>{3, 8, 4, 8})) << "widened towards +x";
    EXPECT_EQ(mTool->GetRouteFilter(), cVQMQueryRoutes::kSubwayStepsOnly);
    ASSERT_EQ(PathCount(), 1u);
    // The mask drops the top byte, so just the lower three bytes of the colour are compared.
    EXPECT_EQ(mTool->GetPathView()->GetPaths().front().color.value & 0xFFFFFF, 0xD8CD23u);
    DropTool(); // before the piece it hovers
}
} // namespace
