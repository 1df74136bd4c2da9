/*
 * Drives an initialised traffic network map with view messages and network pieces, then checks the
 * cell rectangle, road altitudes and moved points it answers with. Coordinates are in metres and
 * cells are 16 m wide, so 170 lies in cell 10, which runs from 160 up to but not including 176.
 * The view tests write mView first and send the message second. The other tests place pieces,
 * announce them to the map by message, and only then query it.
 */
#include "VQM000App/tests/TrafficNetwork/TrafficNetworkMapWorld.h"

using TrafficNetworkMapViewTest = TrafficNetworkMapWorld;

TEST_F(TrafficNetworkMapViewTest, TheVisibleRectangleIsTheViewGrownByFiveCellsWithinTheCity)
{
    const struct
    {
        // In the order x1, z1, x2, z2: 160 m is cell 10, less 5 gives 5, and 480 m is cell 30,
        // plus 5 gives 35.
        float ground[4];
        VQMRect<int> cells;
    } cases[] = {
        {{160.0f, 320.0f, 480.0f, 640.0f}, {5, 15, 35, 45}},
        {{0.0f, 40.0f, 100.0f, 1020.0f}, {0, 0, 11, 63}},
        {{-400.0f, -400.0f, -100.0f, -70.0f}, {0, 0, 0, 0}},
        {{900.0f, 900.0f, 2000.0f, 2000.0f}, {51, 51, 63, 63}},
    };
    // The third case needs rounding down before the margin is added: -70 / 16 is about -4.4, so
    // cell -5, and 5 more gives 0, where cutting towards zero would give 1. In the last case 900 m
    // is cell 56, less 5 is 51, while 2000 m is held at the last cell, 63.
    for (const auto& c : cases)
    {
        std::copy(c.ground, c.ground + 4, mView.mRect);
        Send(cVQMTrafficNetworkMap::kMsgViewZoomRotationSet);
        const VQMRect<int>& cells = mMap->GetVisibleCellRect();
        EXPECT_EQ((std::vector{cells.x1, cells.z1, cells.x2, cells.z2}),
                  (std::vector{c.cells.x1, c.cells.z1, c.cells.x2, c.cells.z2}))
            << c.ground[0] << ", " << c.ground[1];
    }
}

TEST_F(TrafficNetworkMapViewTest, AScrollMovesTheRectangleOnlyOnceTheCameraHasMovedTheZoomsStep)
{
    const auto scrollTo = [this](float x)
    {
        mView.mCameraPosition = {x, 300.0f, 0.0f};
        mView.mRect[0] = x;
        mView.mRect[2] = x + 160.0f;
        Send(cVQMTrafficNetworkMap::kMsgViewScrollSet);
        return mMap->GetVisibleCellRect().x1;
    };
    mView.mCameraPosition = {0.0f, 300.0f, 0.0f};
    scrollTo(320.0f);
    ASSERT_EQ(scrollTo(320.0f), 15);
    // 40 m at zoom 4.
    EXPECT_EQ(scrollTo(350.0f), 15);
    // 41 m from 320 is past the step, and 361 m is cell 22, less 5 is 17.
    EXPECT_EQ(scrollTo(361.0f), 17);
    // Nothing moves while the player drags.
    Send(cVQMTrafficNetworkMap::kMsgScrollBegins);
    EXPECT_EQ(scrollTo(640.0f), 17);
    Send(cVQMTrafficNetworkMap::kMsgScrollEnds);
    // Ending the drag takes up the view as it stands, without another scroll message: 640 m is
    // cell 40, less 5 is 35.
    EXPECT_EQ(mMap->GetVisibleCellRect().x1, 35);
    // 121.6 m at zoom 2, from where the last scroll moved the rectangle.
    mView.mZoom = 2;
    // The distance counts from 361, because the end of the drag refreshed the cells but not the
    // remembered camera position: 470 is 109 m away and 485 is 124 m. Counted from 640, the 170 m
    // to 470 would already have moved the rectangle.
    EXPECT_EQ(scrollTo(470.0f), 35);
    EXPECT_EQ(scrollTo(485.0f), 25);
}

TEST_F(TrafficNetworkMapViewTest, RoadAltitudeComesFromTheRaisedNetworksPathsOrThePiecesSurface)
{
    Paths raised = PathsBetween(1, {{0, 2}}, 12.0f);
    cNetworkMapTestPiece& highway = Piece(kHighway, {2, 2, 2, 2}, 4.0f);
    cNetworkMapTestPiece& road = Piece(kRoad, {3, 2, 3, 2});
    cNetworkMapTestPiece& bare = Piece(kHighway, {4, 2, 4, 2});
    cNetworkMapTestPiece& subway = Piece(kSubway, {5, 2, 5, 2});
    highway.mpPiecePaths = raised;
    highway.mPieceGround = [](float, float) { return 4.0f; };
    // A slope instead of a constant shows that the queried x reaches the surface function: 56 / 16
    // is 3.5.
    road.mPieceGround = [](float x, float) { return x / 16.0f; };
    subway.mPieceGround = [](float, float) { return -20.0f; };
    for (cNetworkMapTestPiece* piece : {&highway, &road, &bare, &subway})
        MakeUsable(*piece);
    // Announced by insertion alone, without MakeUsable, and its surface still gives the altitude.
    cNetworkMapTestPiece& building = Piece(kRoad, {6, 2, 6, 2});
    building.mPieceGround = [](float, float) { return 7.0f; };
    Insert(building);

    EXPECT_FLOAT_EQ(mMap->GetRoadAltitude(40.0f, 35.0f), 12.0f);
    EXPECT_FLOAT_EQ(mMap->GetRoadAltitude(56.0f, 40.0f), 3.5f);
    // A raised piece without paths, and a subway, stand on the terrain.
    EXPECT_FLOAT_EQ(mMap->GetRoadAltitude(72.0f, 40.0f), 0.0f);
    EXPECT_FLOAT_EQ(mMap->GetRoadAltitude(88.0f, 40.0f), 0.0f);
    EXPECT_FLOAT_EQ(mMap->GetRoadAltitude(104.0f, 40.0f), 7.0f);
    EXPECT_FLOAT_EQ(mMap->GetRoadAltitude(-8.0f, 40.0f), 0.0f);
}

TEST_F(TrafficNetworkMapViewTest, APointIsMovedOntoTheNearestMatchingCellWithinTwo)
{
    cNetworkMapTestPiece& road = Piece(kRoad, {10, 10, 10, 10});
    road.mPieceGround = [](float, float) { return 6.0f; };
    MakeUsable(road);
    const struct
    {
        cQ3DVector3 point;
        bool answer;
        cQ3DVector3 result;
    } cases[] = {
        {{165.0f, 99.0f, 170.0f}, true, {165.0f, 99.0f, 170.0f}},
        {{150.0f, 1.0f, 170.0f}, true, {160.0f, 6.0f, 170.0f}},
        {{190.0f, 1.0f, 200.0f}, true, {175.99f, 6.0f, 175.99f}},
        {{120.0f, 1.0f, 170.0f}, false, {120.0f, 1.0f, 170.0f}},
        {{-5000.0f, 1.0f, 170.0f}, false, {-5000.0f, 1.0f, 170.0f}},
        {{1030.0f, 1.0f, 1030.0f}, false, {1030.0f, 1.0f, 1030.0f}},
    };
    // Inside the road's cell the point is left alone, even its y of 99. A moved point takes the
    // surface's y of 6 and stops at 160 on the near side or 175.99 on the far side, because 176
    // already belongs to cell 11. At 120 m the point is in cell 7, three away, so it is refused
    // unchanged.
    for (const auto& c : cases)
    {
        cQ3DVector3 point = c.point;
        EXPECT_EQ(mMap->ConstrainPointToNetworkTile(point, kRoad), c.answer) << c.point.x;
        EXPECT_NEAR(point.x, c.result.x, 1e-3f) << c.point.x;
        EXPECT_FLOAT_EQ(point.y, c.result.y) << c.point.x;
        EXPECT_NEAR(point.z, c.result.z, 1e-3f) << c.point.x;
    }
    // The point lies in the road's own cell, so only the network mask can refuse it.
    cQ3DVector3 onHighwayMask{165.0f, 1.0f, 170.0f};
    EXPECT_FALSE(mMap->ConstrainPointToNetworkTile(onHighwayMask, kHighway));
}

TEST_F(TrafficNetworkMapViewTest, AStepOffTheNetworkSlidesAlongTheBorderOrStaysInItsCell)
{
    cNetworkMapTestPiece& here = Piece(kRoad, {10, 10, 10, 10});
    cNetworkMapTestPiece& east = Piece(kRoad, {11, 10, 11, 10});
    MakeUsable(here);
    MakeUsable(east);
    const struct
    {
        cQ3DVector3 from;
        cQ3DVector3 to;
        bool answer;
        cQ3DVector3 result;
    } cases[] = {
        // Onto a matching cell: unchanged.
        {{170.0f, 0.0f, 170.0f}, {174.0f, 5.0f, 172.0f}, true, {174.0f, 5.0f, 172.0f}},
        {{170.0f, 0.0f, 170.0f}, {180.0f, 5.0f, 172.0f}, true, {180.0f, 5.0f, 172.0f}},
        // Over the far z border: the 8 m overshoot slides along it, on
        // into the cell east.
        {{170.0f, 0.0f, 170.0f}, {170.0f, 5.0f, 184.0f}, true, {178.0f, 0.0f, 175.99f}},
        // Over two borders, neither slide reaching a road: held in the cell.
        {{170.0f, 0.0f, 170.0f}, {150.0f, 5.0f, 184.0f}, false, {160.0f, 0.0f, 175.99f}},
        // No step, or a step within a cell without a road: the nearest road.
        {{150.0f, 0.0f, 170.0f}, {150.0f, 0.0f, 170.0f}, true, {160.0f, 0.0f, 170.0f}},
        {{150.0f, 0.0f, 150.0f}, {152.0f, 5.0f, 152.0f}, true, {160.0f, 0.0f, 160.0f}},
        // Beyond the city's edges nothing is found.
        {{-100.0f, 0.0f, -100.0f}, {-120.0f, 5.0f, -90.0f}, false, {-96.0f, 0.0f, -90.0f}},
        {{1100.0f, 0.0f, 1100.0f}, {1090.0f, 5.0f, 1100.0f}, false, {1090.0f, 5.0f, 1100.0f}},
    };
    // False does not mean that the point was left alone: the step over two borders is refused and
    // still pulled back to the starting cell's corner.
    for (const auto& c : cases)
    {
        // The call changes its argument in place; the copy keeps the original step for the failure
        // messages.
        cQ3DVector3 to = c.to;
        EXPECT_EQ(mMap->ConstrainVectorToNetworkTile(c.from, to, kRoad), c.answer)
            << c.to.x << ", " << c.to.z;
        EXPECT_NEAR(to.x, c.result.x, 1e-3f) << c.to.x << ", " << c.to.z;
        EXPECT_FLOAT_EQ(to.y, c.result.y) << c.to.x << ", " << c.to.z;
        EXPECT_NEAR(to.z, c.result.z, 1e-3f) << c.to.x << ", " << c.to.z;
    }
}
