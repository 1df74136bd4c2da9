/*
 * Checks which trips the route query picks for a set of cells, how it draws them, how it sums
 * their travellers, and what the traffic tips make of those sums. The tests build trips with the
 * helpers of the routes world, hand them to the query through a set of sources, and read the
 * result back from the path view or the returned volumes. Expected colours carry the weight of the
 * trip count in their top byte and the travel type in the rest. Several tests draw more than once
 * into the same view and clear it in between, since paths otherwise add up.
 */
#include "VQM000App/CityView/QueryRoutes/cVQMQueryTrafficTips.h"
#include "VQM000App/tests/CityView/QueryRoutesWorld.h"
#include "VQM000App/tests/CityView/QueryTipsWorld.h"
#include "VQM000App/tests/Water/SurfaceWaterWorld.h"
#include "VQMLib/Properties/cKZPropertyHelp.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace
{
using Routes = cVQMQueryRoutes;
// These numbers serve both as the type stored in a route step and as the bit position in travel
// type masks, so the car is bit 1, or 0x02. Subway and elevated rail are neighbours, which lets 3u
// << kSubway cover both.
constexpr uint8 kWalk = 0;
constexpr uint8 kCar = 1;
constexpr uint8 kBus = 2;
constexpr uint8 kSubway = 6;
constexpr uint8 kElevated = 7;

class QueryRoutes : public ::testing::Test, public cQueryRoutesSetting
{
protected:
    // The top byte of the colour is its opacity: 0x6F0CD21A gives 0x6F.
    uint32 Alpha(const cVQMPathView::PathInfo& path) const { return path.color.value >> 24; }
    std::vector<const cVQMPathView::PathInfo*> Paths() const
    {
        // The pointers lead into the view's own paths, in the view's order, and must not be used
        // after ClearPaths.
        std::vector<const cVQMPathView::PathInfo*> paths;
        for (const auto& path : mView->GetPaths())
            paths.push_back(&path);
        return paths;
    }
    void Draw(const cVQMTripData& trip, bool secondRoute = false, uint32 mask = Routes::kAllTravelTypes)
    {
        // The source is a stand-alone one at cell (0, 0); the drawn line begins at kStart, not at
        // the source's cell.
        cRoutesTestSource source({0, 0, 0, 0});
        Routes(Sources()).MakeRoutePath(source, trip, kStart, secondRoute, mask, *mView);
    }

    // Cell centres lie at 8, 24, 40 and so on, so this point cannot be mistaken for one of them.
    static constexpr cQ3DVector3 kStart{1.0f, 2.0f, 3.0f};
};

TEST_F(QueryRoutes, TripsCrossTheCellsByTheirFarCellOrByAStepTheFilterAdmits)
{
    // Both corners belong to the rectangle: far cells (5, 5) and (6, 6) count as inside, (7, 6)
    // does not.
    const VQMRect<int> cells{5, 5, 6, 6};
    // The runs along z = 5 pass through (5, 5) and (6, 5). The one along z = 12 stays clear of the
    // rectangle, so a hit on it must come from the far cell or the second route.
    const std::vector<uint8> carRun = RoutesTestRun(3, 8, 5, kCar);
    const std::vector<uint8> subwayRun = RoutesTestRun(3, 8, 5, kSubway);
    const std::vector<uint8> elsewhere = RoutesTestRun(3, 8, 12, kCar);
    struct Case
    {
        const char* name;
        std::vector<uint8> route;
        std::vector<uint8> secondRoute;
        int filter;
        tRoutesCell far;
        bool useSecond;
        uint8 flags;
        bool crosses;
    };
    const uint8 counted = cVQMTripData::kFlagRoutedInFullSearch;
    // A reversible trip uses its first route both ways. Asking for the second route then tests the
    // first, which passes by, even though a crossing return route is stored.
    const uint8 reversible = counted | cVQMTripData::kFlagReversible;
    const Case cases[] = {
        {"car steps, every step", carRun, {}, Routes::kEveryStep, {200, 200}, false, counted, true},
        {"car steps, all but subway", carRun, {}, Routes::kStepsButSubway, {200, 200}, false, counted, true},
        {"car steps, subway only", carRun, {}, Routes::kSubwayStepsOnly, {200, 200}, false, counted, false},
        {"subway steps, subway only",
         subwayRun,
         {},
         Routes::kSubwayStepsOnly,
         {200, 200},
         false,
         counted,
         true},
        {"subway steps, all but subway",
         subwayRun,
         {},
         Routes::kStepsButSubway,
         {200, 200},
         false,
         counted,
         false},
        {"far cell inside", elsewhere, {}, Routes::kEveryStep, {6, 6}, false, counted, true},
        {"far cell on the corner", elsewhere, {}, Routes::kEveryStep, {5, 5}, false, counted, true},
        {"passes by", elsewhere, {}, Routes::kEveryStep, {7, 6}, false, counted, false},
        {"second route crosses", elsewhere, carRun, Routes::kEveryStep, {200, 200}, true, counted, true},
        {"second route of a reversible trip",
         elsewhere,
         carRun,
         Routes::kEveryStep,
         {200, 200},
         true,
         reversible,
         false},
        {"second route not chosen", elsewhere, carRun, Routes::kEveryStep, {200, 200}, false, counted, false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        cVQMTripData trip = RoutesTestTrip(c.route, 1, c.far.first, c.far.second);
        trip.mReturnRoute = c.secondRoute;
        // Replaces the flags RoutesTestTrip has set, so each case states its own in full.
        trip.mFlags = c.flags;
        Routes routes(Sources());
        routes.SetRouteFilter(c.filter);
        EXPECT_EQ(routes.DoesRouteCrossCell(trip, cells, c.useSecond), c.crosses);
    }
}

TEST_F(QueryRoutes, ShowsTheTripsOfSourcesInTheCellsAndTheTripsThroughThem)
{
    const VQMRect<int> cells{5, 5, 6, 6};
    // RoutesTestTrip leaves the used travel types at their default, so they are set here for the
    // volume sums below.
    auto counted = [](std::vector<uint8> route, uint32 count)
    {
        cVQMTripData trip = RoutesTestTrip(std::move(route), count);
        trip.mTravelTypesUsed = 1u << kCar;
        return trip;
    };
    // A lot on the cells shows every counted trip, wherever it goes.
    cRoutesTestLot& inside = AddLot({6, 6, 7, 7});
    inside.mSource.mTrips.push_back(counted(RoutesTestRun(9, 12, 12, kCar), 1));
    // This trip and the unsearched one below carry 50 travellers each, so letting either through
    // would show at once in the expected sums of 3 and 1.
    cVQMTripData placeholder = counted(RoutesTestRun(9, 12, 12, kCar), 50);
    placeholder.mFlags |= cVQMTripData::kFlagPlaceholder;
    inside.mSource.mTrips.push_back(placeholder);
    cVQMTripData unsearched = counted(RoutesTestRun(9, 12, 12, kCar), 50);
    unsearched.mFlags = 0;
    inside.mSource.mTrips.push_back(unsearched);
    // Sources elsewhere show only the trips that pass through.
    cRoutesTestLot& outside = AddLot({0, 0, 1, 1});
    outside.mSource.mTrips.push_back(counted(RoutesTestRun(9, 12, 12, kCar), 200));
    cRoutesTestSource& connection = AddConnection(-1, 5);
    // Runs from x = 0 to 6 along z = 5 and so enters the cells; the next trip, along z = 9, misses
    // them.
    connection.mTrips.push_back(counted(RoutesTestRun(0, 6, 5, kCar), 2));
    connection.mTrips.push_back(counted(RoutesTestRun(0, 8, 9, kCar), 400));

    Routes routes(Sources());
    routes.ShowAllRoutesThatIntersectCityRect(cells, false, Routes::kAllTravelTypes, *mView);
    std::vector<uint32> alphas;
    for (const auto* path : Paths())
        alphas.push_back(Alpha(*path));
    // Sorting keeps the check independent of the order in which lots and connections are visited.
    // Neither shown run reaches cell 8, where lines are split, so each trip gives exactly one
    // path.
    std::sort(alphas.begin(), alphas.end());
    EXPECT_EQ(alphas, (std::vector<uint32>{0x6F, 0x93})) << "the trips of 1 and of 2 travellers";
    // One traveller from the lot inside and two from the connection passing through.
    EXPECT_EQ(routes.SumTripVolumes(cells, false)[kCar], 3u);
    EXPECT_EQ(routes.SumTripVolumes(inside.mSource)[kCar], 1u);
}

TEST_F(QueryRoutes, PathsTakeTheTypesColourWeightedByTheTripCount)
{
    struct Case
    {
        uint32 count;
        uint32 alpha;
    };
    // The largest count must not wrap to a trip of no travellers.
    const Case cases[] = {{0, 0x3F}, {1, 0x6F}, {3, 0xAE}, {0xFFFFFFFF, 0xFF}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.count);
        mView->ClearPaths();
        Draw(RoutesTestTrip(RoutesTestRun(1, 3, 2, kCar), c.count));
        ASSERT_EQ(mView->GetPaths().size(), 1u);
        const cVQMPathView::PathInfo& path = mView->GetPaths().front();
        // The low three bytes are the car's colour and stay the same for every count; the count
        // changes the opacity alone.
        EXPECT_EQ(path.color.value, (c.alpha << 24) | 0x0CD21Au);
        EXPECT_EQ(path.sortValue, 3.0f) << "sorted by the car's height";
        EXPECT_EQ(path.flags, cVQMPathView::kArrowAtStart);
        ASSERT_EQ(path.points.size(), 4u) << "the start, then each cell";
        EXPECT_EQ(path.points[0], kStart);
        // The run starts at cell (1, 2): x is 16 * 1 + 8 = 24, z is 16 * 2 + 8 = 40, and the
        // height is 10 for the ground plus 3.
        EXPECT_EQ(path.points[1], (cQ3DVector3{24.0f, 13.0f, 40.0f})) << "cell centre on the ground, 3 m up";
    }
}

TEST_F(QueryRoutes, TheSecondRouteIsDrawnFromItsFarEndUnlessTheTripUsesOneRoute)
{
    cVQMTripData trip = RoutesTestTrip(RoutesTestRun(1, 3, 2, kCar), 1, 9, 9);
    // The return route differs from the first in both cells and travel type, so colour and points
    // each reveal which one was drawn.
    trip.mReturnRoute = RoutesTestRun(4, 6, 2, kBus);
    Draw(trip, true);
    ASSERT_EQ(mView->GetPaths().size(), 1u);
    const cVQMPathView::PathInfo& second = mView->GetPaths().front();
    EXPECT_EQ(second.flags, cVQMPathView::kArrowAtEnd);
    EXPECT_EQ(second.color.value & 0xFFFFFF, 0x232BD8u) << "the bus route";
    ASSERT_EQ(second.points.size(), 4u);
    // The x values run 152, 104, 88, 72: the far cell 9, then cells 6, 5 and 4, the reverse of the
    // order in which the route is stored.
    EXPECT_EQ(second.points[0].x, 16.0f * 9 + 8) << "from the trip's far cell";
    EXPECT_EQ(second.points[1].x, 16.0f * 6 + 8) << "then the route backwards";
    EXPECT_EQ(second.points[3].x, 16.0f * 4 + 8);

    mView->ClearPaths();
    // With the reversible flag the same request falls back to the first route, with its colour and
    // its arrow at the start.
    trip.mFlags |= cVQMTripData::kFlagReversible;
    Draw(trip, true);
    ASSERT_EQ(mView->GetPaths().size(), 1u);
    EXPECT_EQ(mView->GetPaths().front().flags, cVQMPathView::kArrowAtStart);
    EXPECT_EQ(mView->GetPaths().front().color.value & 0xFFFFFF, 0x0CD21Au) << "the first route";
}

TEST_F(QueryRoutes, AStraightRunIsSplitOnEveryEighthCell)
{
    Draw(RoutesTestTrip(RoutesTestRun(1, 20, 2, kCar), 1));
    std::vector<float> firstX;
    for (const auto* path : Paths())
        firstX.push_back(path->points.front().x);
    std::sort(firstX.begin(), firstX.end());
    // The run covers cells 1 to 20 and breaks at cells 8 and 16. The three pieces therefore begin
    // at kStart, at 136 and at 264, each later piece starting on the cell where it was split.
    EXPECT_EQ(firstX, (std::vector<float>{kStart.x, 16.0f * 8 + 8, 16.0f * 16 + 8}));
}

TEST_F(QueryRoutes, TheMaskHidesTravelTypesAndFerryCrossings)
{
    // Car to (2, 2), across the water to (2, 9), subway, elevated rail.
    const std::vector<uint8> route = RoutesTestRoute(
        {{2, 1, kCar}, {2, 2, kCar}, {2, 9, kCar}, {2, 10, kSubway}, {2, 11, kElevated}, {2, 12, kElevated}});
    // The crossing lists just the water cells between the two landings. Its key must match the
    // jump in the route, from (2, 2) to (2, 9), in that direction.
    mTraffic.mFerries[{{2, 2}, {2, 9}}] =
        RoutesTestRoute({{2, 3, 0}, {2, 4, 0}, {2, 5, 0}, {2, 6, 0}, {2, 7, 0}, {2, 8, 0}});
    const cVQMTripData trip = RoutesTestTrip(route, 1);
    const uint32 noFerries = ~Routes::kFerryCrossings;
    // Clears bits 6 and 7, subway and elevated rail, and leaves the other types visible.
    const uint32 noRail = Routes::kAllTravelTypes & ~(3u << kSubway);
    struct Case
    {
        uint32 mask;
        std::vector<uint32> colors;
    };
    // Colours are compared in the view's order, unsorted: the ferry comes first. Hiding the
    // crossing also joins the car's two pieces into one path, and hiding rail as well leaves just
    // that path.
    const Case cases[] = {
        {Routes::kAllTravelTypes, {0x6FA800FF, 0x6F0CD21A, 0x6F0CD21A, 0x6FD8CD23, 0x6FD8CD23}},
        {noFerries, {0x6F0CD21A, 0x6FD8CD23, 0x6FD8CD23}},
        {noFerries & noRail, {0x6F0CD21A}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.mask);
        mView->ClearPaths();
        Draw(trip, false, c.mask);
        std::vector<uint32> colors;
        for (const auto* path : Paths())
            colors.push_back(path->color.value);
        EXPECT_EQ(colors, c.colors);
    }
    mView->ClearPaths();
    Draw(trip);
    // The vector is a temporary, but the path it points to lives in the view, so the reference
    // stays valid.
    const cVQMPathView::PathInfo& ferry = *Paths().front();
    EXPECT_EQ(ferry.flags, 0u);
    EXPECT_EQ(ferry.sortValue, Routes::kFerrySortValue);
    std::vector<tRoutesCell> cells;
    for (const cQ3DVector3& point : ferry.points)
    {
        // Dividing by the cell size of 16 and dropping the fraction turns a centre back into its
        // cell: z = 56 gives 3.
        cells.push_back({int(point.x) / 16, int(point.z) / 16});
        // The ferry lies just above the sea at 5 m, not above the ground at 10 m.
        EXPECT_FLOAT_EQ(point.y, cRoutesTestTerrain::kSea + 0.2f);
    }
    EXPECT_EQ(cells, (std::vector<tRoutesCell>{{2, 3}, {2, 5}, {2, 7}, {2, 8}}))
        << "every other cell, then the last";
}

// Saved routes may hold travel types up to 63.
TEST_F(QueryRoutes, StepsOfUnknownTravelTypesAreNeitherDrawnNorCounted)
{
    // A type of 40 must be filtered out before it becomes a mask bit, because shifting a 32-bit
    // one by 40 is undefined. The type fits below the 0x40 bit that is joined to it, giving 0x68
    // here and 0x41 for the car.
    const uint8 unknown = 40;
    const std::vector<uint8> route = {unknown, 3,   3, uint8(0x40 | unknown), 2, 0x0A, uint8(0x40 | kCar),
                                      1,       0x02};
    const cVQMTripData trip = RoutesTestTrip(route, 1);
    Routes routes(Sources());
    EXPECT_EQ(routes.GetRouteTravelTypes(trip, false), 1u << kCar);
    Draw(trip);
    ASSERT_EQ(mView->GetPaths().size(), 1u);
    EXPECT_EQ(mView->GetPaths().front().color.value & 0xFFFFFF, 0x0CD21Au);
}

TEST_F(QueryRoutes, VolumesCountWalkersWhoRideAsRidersInSixtyFourBits)
{
    cRoutesTestLot& lot = AddLot({2, 2, 3, 3});
    // All steps of this route are on foot, yet the trip counts as bus travel. The volumes follow
    // the used travel types, not the steps.
    cVQMTripData walkAndBus = RoutesTestTrip(RoutesTestRun(2, 4, 2, kWalk), 5);
    walkAndBus.mTravelTypesUsed = (1u << kWalk) | (1u << kBus);
    cVQMTripData walk = RoutesTestTrip(RoutesTestRun(2, 4, 2, kWalk), 7);
    walk.mTravelTypesUsed = 1u << kWalk;
    cVQMTripData crowd = RoutesTestTrip(RoutesTestRun(2, 4, 2, kCar), 0xFFFFFFFF);
    crowd.mTravelTypesUsed = 1u << kCar;
    // The crowd appears twice: 2 * 4294967295 is 8589934590, which no longer fits in 32 bits.
    lot.mSource.mTrips = {walkAndBus, walk, crowd, crowd};

    Routes routes(Sources());
    const Routes::tVolumes own = routes.SumTripVolumes(lot.mSource);
    EXPECT_EQ(own[kBus], 5u);
    EXPECT_EQ(own[kWalk], 7u) << "the bus riders' walk is not counted";
    EXPECT_EQ(own[kCar], 0x1FFFFFFFEull);
    // The rectangle touches one corner cell of the lot, which is enough to count all its trips,
    // and each of them once.
    EXPECT_EQ(routes.SumTripVolumes({2, 2, 2, 2}, false), own);

    cJXString text;
    Routes::AppendVolumes(own, text);
    // One line per travel type with travellers, in the order walk, car, bus; types at zero get no
    // line.
    EXPECT_STREQ(text.ToChar(), ": 7\n: 8589934590\n: 5") << "texts of no package";
}

TEST(QueryTrafficTipsTest, NetworkTipsTitleByTheFirstNetworkAndListItsTravelTypes)
{
    using Network = cIVQMNetworkManager;
    struct Case
    {
        uint32 flags;
        uint32 title;
    };
    // Road and highway together take the road's title. Power lines and pipes have no traffic title
    // and give 0.
    const Case cases[] = {
        {(1u << Network::kRoad) | (1u << Network::kHighway), cVQMQueryTrafficTips::kRoadTitle},
        {1u << Network::kSubway, 0x8A558A10},
        {1u << Network::kGroundHighway, 0x2BE09C9E},
        {1u << Network::kPowerLine, 0},
        {1u << Network::kPipe, 0},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.flags);
        cWaterTestPiece piece(0, 0, c.flags);
        EXPECT_EQ(cVQMQueryTrafficTips::NetworkTrafficTitle(&piece), c.title);
    }

    cQueryRoutesSetting world;
    // Stores a total for cell (3, 4). The last part of the key chooses between the first routes
    // (false) and the second routes (true).
    auto density = [&](uint8 type, bool plane, uint16 total) {
        world.mTraffic.mDensities[{3, 4, type, plane}].mTotal = total;
    };
    density(kCar, false, 7);
    density(kWalk, false, 2);
    density(kSubway, false, 9);
    density(kBus, true, 4);
    cWaterTestPiece road(3, 4, 1u << Network::kRoad);
    // The piece must report the same cell as the stored densities, or the lookup would find no
    // totals.
    road.mPieceCellX = 3;
    road.mPieceCellZ = 4;
    const cVQMQueryTrafficTips tips(world.Sources());
    cJXString title, text;
    tips.GetNetworkOccupantTrafficInfo(&road, false, title, text);
    EXPECT_STREQ(text.ToChar(), ": 2\n: 7") << "walkers and cars, not the subway below";
    // Emptied so that nothing of the first result can remain in the second.
    text.FromChar("");
    tips.GetNetworkOccupantTrafficInfo(&road, true, title, text);
    EXPECT_STREQ(text.ToChar(), ": 4") << "the second routes' plane";
}

TEST(QueryTrafficTipsTest, BuildingTipsTakeTheirBackgroundFromTheFirstKnownGroup)
{
    struct Case
    {
        std::vector<uint32> groups;
        uint32 background;
    };
    // Group 0x1005 alone gives 0x14416200, but 0x1502, 0x1504 or 0x1006 beside it decides instead.
    // Group 0x1501 has no background of its own and gives 0.
    const Case cases[] = {
        {{0x1501, 0x1000}, 0x14416208}, {{0x1002}, 0x14416206},
        {{0x1005, 0x1502}, 0x14416203}, {{0x1005, 0x1504}, 0x14416201},
        {{0x1005, 0x1006}, 0x14416204}, {{0x1005}, 0x14416200},
        {{0x1003, 0x1300}, 0x14416209}, {{0x1501}, 0},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.groups.front());
        cQueryRoutesSetting world;
        cRoutesTestLot& lot = world.AddLot({1, 1, 2, 2});
        // Answers the same lot for any occupant, which ties the building below to the lot without
        // placing it on a map.
        struct Lots : cRoutesTestLots
        {
            cIVQMLot* GetOccupantLot(cIVQMOccupant*) override { return mpLot; }
            cIVQMLot* mpLot = nullptr;
        } lots;
        lots.mpLot = &lot;
        // A copy of the world's sources in which just the lot manager is exchanged; the other
        // pointers still lead into the world.
        cVQMQueryRoutes::Sources sources = world.Sources();
        sources.lots = &lots;
        cQueryTipsOccupant building(1, 1);
        building.mType = cIVQMOccupant::kTypeBuilding;
        cKZPropertyHelp::SetPropertyValue(&building.mProperties, cIVQMOccupant::kOccupantGroupsProperty,
                                          c.groups);
        cVQMQueryTipBuilder::Tip tip;
        cVQMQueryTrafficTips(sources).GetBuildingOccupantTrafficInfo(&building, false, tip);
        EXPECT_EQ(tip.background, c.background);
    }
}
} // namespace
