/*
 * Checks how the manager makes, places and retires boats: ferries for announced routes, boats sent
 * in from the visible edge, and boats moored beside props. A test first shapes the world with
 * lots, props, land and the traffic simulator's route list, then calls a single pass such as
 * RunCreationPassNow or PopulateVisibleArea directly. Changes to the route list reach the
 * terminals through AnnounceRoutes, which must come after the terminals exist and before the
 * creation pass. Rules about time are driven with DoAnimationTick in milliseconds.
 */
#include "VQMAutomata/tests/Watercraft/WatercraftManagerWorld.h"

#include <gtest/gtest.h>

namespace
{
using cManager = cVQMWatercraftManager;
constexpr uint32 kRetire = cVQMWatercraft::kStateRemoveFading;

// A missing boat counts as not retiring. A true result thus proves that the boat exists as well,
// while a false one does not.
bool IsRetiring(cManagedTestBoat* boat)
{
    return boat && boat->GetBehavior() == kRetire;
}
} // namespace

TEST_F(WatercraftManagerTest, OnlyTheTerminalsFirstPropMakesOrUnmakesIt)
{
    cHarbourLot* first = nullptr;
    cHarbourLot* second = nullptr;
    cWaterProp* prop = Terminal(10, 10, &first);
    Terminal(20, 10, &second);
    // A second terminal prop on the lot must neither add a terminal nor take the first prop's
    // place.
    cWaterProp* extra = Prop(10, 10, {cManager::kPropertyFerryTerminal});
    Insert(extra);
    ASSERT_EQ(mManager->GetFerryTerminals().size(), 2u);
    EXPECT_EQ(TerminalOf(first)->mTerminalProp, prop);

    // One route only: a ferry docked at the far end keeps that terminal
    // from making its own.
    mTraffic.mInUse = {Route(first, second)};
    AnnounceRoutes();
    mManager->RunCreationPassNow();
    cManagedTestBoat* ferry = FerryOf(first);
    ASSERT_NE(ferry, nullptr);

    Remove(extra);
    EXPECT_NE(TerminalOf(first), nullptr) << "the second prop leaves the terminal alone";
    EXPECT_FALSE(IsRetiring(ferry));

    Remove(prop);
    EXPECT_EQ(TerminalOf(first), nullptr);
    EXPECT_TRUE(IsRetiring(ferry));
    EXPECT_EQ(mManager->GetFerryTerminals().size(), 1u);
}

// Columns run from 0 to 63. Of the four cases, 3 and 61 get a ferry while 2 and 62 do not: the
// accepted ones satisfy x - 3 >= 0 and x + 3 <= 64.
TEST_F(WatercraftManagerTest, AFerryNeedsThreeCellsBetweenItsTerminalAndTheCitysEdge)
{
    const struct
    {
        int x;
        bool ferry;
    } cases[] = {{2, false}, {3, true}, {61, true}, {62, false}};
    std::vector<cIVQMLot*> lots;
    for (const auto& c : cases)
    {
        cHarbourLot* lot = nullptr;
        // Rows 30, 34, 38 and 42 keep the lots apart and far from the other two edges, so the
        // column alone decides.
        Terminal(c.x, 30 + int(lots.size()) * 4, &lot);
        lots.push_back(lot);
        mTraffic.mInUse.push_back(Route(lot, nullptr));
    }
    AnnounceRoutes();
    mManager->RunCreationPassNow();
    for (size_t i = 0; i < std::size(cases); ++i)
        EXPECT_EQ(TerminalOf(lots[i])->mRoutes.at(0).mFerry != nullptr, cases[i].ferry) << cases[i].x;
}

TEST_F(WatercraftManagerTest, CarFerryRoutesGetCarFerriesAndTheRestPassengerFerries)
{
    const struct
    {
        int32 type;
        uint32 group;
    } cases[] = {{0, cManager::kGroupFerry}, {1, cManager::kGroupCarFerry}, {2, cManager::kGroupFerry}};
    std::vector<cIVQMLot*> lots;
    for (const auto& c : cases)
    {
        cHarbourLot* lot = nullptr;
        Terminal(10, 10 + int(lots.size()) * 10, &lot);
        lots.push_back(lot);
        mTraffic.mInUse.push_back(Route(lot, nullptr, c.type));
    }
    AnnounceRoutes();
    mManager->RunCreationPassNow();
    for (size_t i = 0; i < std::size(cases); ++i)
    {
        cVQMWatercraft* ferry = TerminalOf(lots[i])->mRoutes.at(0).mFerry;
        ASSERT_NE(ferry, nullptr);
        EXPECT_EQ(ferry->GetAutomataGroupID(), cases[i].group) << cases[i].type;
    }
}

TEST_F(WatercraftManagerTest, AFerryStartsDockedAtAlternateEndsOfItsRoute)
{
    cHarbourLot* first = nullptr;
    cHarbourLot* second = nullptr;
    Terminal(10, 10, &first);
    Terminal(20, 10, &second);
    mTraffic.mInUse = {Route(first, second)};
    AnnounceRoutes();

    // A new route starts its first ferry at the far end, the next at its own.
    for (cIVQMLot* start : {second, first})
    {
        mManager->RunCreationPassNow();
        cManagedTestBoat* ferry = FerryOf(first);
        ASSERT_NE(ferry, nullptr);
        EXPECT_EQ(TerminalOf(start)->mDockedFerry, ferry);
        EXPECT_EQ(ferry->FirstStation().lot, start);
        // In front of the prop facing +z: half its 16 m depth, then the
        // ferry's radius.
        const float x = start == first ? 168.0f : 328.0f;
        // z is 168 + 8 + 5 = 181 at both ends, while x is the prop's own: 10 * 16 + 8 = 168 or 20
        // * 16 + 8 = 328.
        EXPECT_EQ(ferry->FirstStation().position, (cQ3DVector3{x, 0.0f, 168.0f + 8.0f + 5.0f}));
        EXPECT_EQ(ferry->FirstStation().heading, (cQ3DVector3{0.0f, 0.0f, 1.0f}));
        EXPECT_EQ(ferry->mPosition, ferry->FirstStation().position);
        // The berth and the route must both be free again before the next pass can start the
        // second ferry. Removing the boat clears the route's reference, as the check below shows.
        mManager->DoneDocking(start, ferry);
        mManager->RemoveAutomaton(ferry, true);
        EXPECT_EQ(TerminalOf(first)->mRoutes.at(0).mFerry, nullptr);
    }
}

TEST_F(WatercraftManagerTest, ANeighbourRoutesOpenWaterEndIsItsFirstClearCellInsideTheCity)
{
    cHarbourLot* lot = nullptr;
    Terminal(10, 10, &lot);
    // The land is at (30, 28), two cells from the route's (30, 30). That cell is refused all the
    // same, so a clear cell needs water around it as well.
    mWater.AddLand(30, 28, 30, 28);
    cIVQMTrafficSimulator::FerryRouteInfo route = Route(lot, nullptr);
    route.mbToNeighbor = true;
    route.mConnectionX = 64;
    route.mConnectionZ = 30;
    // Two cells beyond the city, one on land, then open water.
    route.mRouteBToA = JumpRoute({{70, 30}, {200, 5}, {30, 30}, {40, 40}, {41, 40}, {42, 40}});
    mTraffic.mInUse = {route};
    AnnounceRoutes();
    mManager->RunCreationPassNow();

    cManagedTestBoat* ferry = FerryOf(lot);
    ASSERT_NE(ferry, nullptr);
    const cVQMWatercraft::FerryStationInformation& open = ferry->FirstStation();
    ASSERT_TRUE(open.valid);
    EXPECT_EQ(open.lot, nullptr);
    EXPECT_EQ(open.routeIndex, 5) << "two, and one for each cell refused";
    EXPECT_EQ(open.position, (cQ3DVector3{648.0f, 0.0f, 648.0f}));
    // The heading is the step from (40, 40) to the next route cell, (41, 40): one cell of 16 m,
    // not scaled to unit length.
    EXPECT_EQ(open.heading, (cQ3DVector3{16.0f, 0.0f, 0.0f}));
    EXPECT_EQ(ferry->SecondStation().lot, lot);
}

TEST_F(WatercraftManagerTest, ANeighbourRouteWithoutOpenWaterStartsItsFerryAtTheTerminal)
{
    cHarbourLot* lot = nullptr;
    Terminal(10, 10, &lot);
    cIVQMTrafficSimulator::FerryRouteInfo route = Route(lot, nullptr);
    route.mbToNeighbor = true;
    // None of these cells is inside the city, where 63 is the highest index; 64 is just past it.
    route.mRouteBToA = JumpRoute({{70, 30}, {255, 255}, {64, 3}});
    mTraffic.mInUse = {route};
    AnnounceRoutes();
    mManager->RunCreationPassNow();

    cManagedTestBoat* ferry = FerryOf(lot);
    ASSERT_NE(ferry, nullptr);
    // The terminal moves up to first station, the open-water end stays invalid, and the ferry
    // holds the berth from the start.
    EXPECT_EQ(ferry->FirstStation().lot, lot);
    EXPECT_FALSE(ferry->SecondStation().valid);
    EXPECT_EQ(TerminalOf(lot)->mDockedFerry, ferry);
}

TEST_F(WatercraftManagerTest, RoutesFollowTheTrafficSimulatorsList)
{
    cHarbourLot* first = nullptr;
    cHarbourLot* second = nullptr;
    cHarbourLot* plain = Lot(30, 30, 30, 30);
    Terminal(10, 10, &first);
    Terminal(20, 10, &second);
    cIVQMTrafficSimulator::FerryRouteInfo toNeighbour = Route(first, nullptr);
    toNeighbour.mbToNeighbor = true;
    toNeighbour.mConnectionX = -1;
    toNeighbour.mConnectionZ = 12;
    // The third route starts at a lot without a terminal, so it must be dropped although its far
    // end has one.
    mTraffic.mInUse = {Route(first, second), toNeighbour, Route(plain, first)};
    AnnounceRoutes();
    ASSERT_EQ(TerminalOf(first)->mRoutes.size(), 2u) << "a route from a lot that is no terminal is ignored";
    mManager->RunCreationPassNow();
    cVQMWatercraft* ferry = TerminalOf(first)->mRoutes.at(0).mFerry;
    ASSERT_NE(ferry, nullptr);

    // The same routes with new counters and another connection: the first
    // keeps its ferry and the new neighbour route comes; the old one waits,
    // as any unlisted route does for a minute, then goes.
    mTraffic.mInUse.front().mOutboundAToB = 7;
    // Counters are not part of what makes two routes the same, but the connection is: changing it
    // from 12 to 13 leaves the old route unlisted and adds another.
    std::next(mTraffic.mInUse.begin())->mConnectionZ = 13;
    AnnounceRoutes();
    const auto& routes = TerminalOf(first)->mRoutes;
    ASSERT_EQ(routes.size(), 3u);
    EXPECT_EQ(routes[0].mFerry, ferry);
    EXPECT_EQ(routes[0].mRouteInfo.mOutboundAToB, 7);
    EXPECT_EQ(routes[1].mRouteInfo.mConnectionZ, 12);
    EXPECT_EQ(routes[2].mRouteInfo.mConnectionZ, 13);
    // Time alone does not drop a route; the announcement after the minute does.
    mManager->DoAnimationTick(1, 60000.0f);
    AnnounceRoutes();
    ASSERT_EQ(routes.size(), 2u);
    EXPECT_EQ(routes[1].mRouteInfo.mConnectionZ, 13);

    // Unlisted for less than a minute, the route keeps its ferry; listed
    // again, it waits a whole minute anew; unlisted for a minute it goes,
    // and its ferry with it.
    const std::list<cIVQMTrafficSimulator::FerryRouteInfo> inUse = mTraffic.mInUse;
    mTraffic.mInUse.clear();
    AnnounceRoutes();
    mManager->DoAnimationTick(1, 50000.0f);
    AnnounceRoutes();
    ASSERT_EQ(routes.size(), 2u) << "a route unlisted for less than a minute stays";
    EXPECT_EQ(routes[0].mFerry, ferry);
    EXPECT_FALSE(IsRetiring(dynamic_cast<cManagedTestBoat*>(ferry)));
    mTraffic.mInUse = inUse;
    AnnounceRoutes();
    mTraffic.mInUse.clear();
    // These 20 s pass before an announcement has missed the route, so they do not count. Counting
    // them would give 20000 + 59999 = 79999 ms and drop it too early.
    mManager->DoAnimationTick(1, 20000.0f);
    AnnounceRoutes();
    mManager->DoAnimationTick(1, 59999.0f);
    AnnounceRoutes();
    EXPECT_EQ(routes.size(), 2u) << "listed again, a route waits a whole minute again";
    // This reaches 59999 + 1 = 60000 ms, and the full minute is enough.
    mManager->DoAnimationTick(1, 1.0f);
    AnnounceRoutes();
    EXPECT_TRUE(TerminalOf(first)->mRoutes.empty());
    EXPECT_TRUE(IsRetiring(dynamic_cast<cManagedTestBoat*>(ferry)));
}

TEST_F(WatercraftManagerTest, BerthsAndWaitingPlacesGoToOneFerryAtATime)
{
    cHarbourLot* lot = nullptr;
    Terminal(10, 10, &lot);
    cHarbourLot* plain = Lot(30, 30, 30, 30);
    cManagedTestBoat* a = Boat(cManager::kGroupFerry, {400.0f, 0.0f, 400.0f});
    cManagedTestBoat* b = Boat(cManager::kGroupFerry, {500.0f, 0.0f, 400.0f});
    ASSERT_TRUE(a && b);
    using tRequest = bool (cManager::*)(cIVQMLot*, cVQMWatercraft*);
    using tDone = void (cManager::*)(cIVQMLot*, cVQMWatercraft*);
    // Docking and waiting follow the same rules, so pointers to members run both through the same
    // checks.
    const struct
    {
        tRequest request;
        tDone done;
        cJXAutoRefCount<cVQMWatercraft> cManager::FerryTerminalInformation::*holder;
    } places[] = {{&cManager::RequestPermissionToDock, &cManager::DoneDocking,
                   &cManager::FerryTerminalInformation::mDockedFerry},
                  {&cManager::RequestPermissionToWait, &cManager::DoneQueueing,
                   &cManager::FerryTerminalInformation::mWaitingFerry}};
    for (const auto& place : places)
    {
        cManager& manager = *mManager;
        EXPECT_FALSE((manager.*place.request)(plain, a)) << "no terminal";
        EXPECT_TRUE((manager.*place.request)(lot, nullptr));
        EXPECT_EQ(TerminalOf(lot)->*place.holder, nullptr) << "asking without a boat takes nothing";
        EXPECT_TRUE((manager.*place.request)(lot, a));
        EXPECT_FALSE((manager.*place.request)(lot, b));
        EXPECT_TRUE((manager.*place.request)(lot, a)) << "the holder asks again";
        (manager.*place.done)(lot, b);
        EXPECT_EQ(TerminalOf(lot)->*place.holder, a) << "only the holder frees it";
        (manager.*place.done)(lot, a);
        EXPECT_TRUE((manager.*place.request)(lot, b));
    }
}

TEST_F(WatercraftManagerTest, AHolderThatServesNoRouteIsLetGoAfterAMinute)
{
    cHarbourLot* lot = nullptr;
    Terminal(10, 10, &lot);
    cManagedTestBoat* stray = Boat(cManager::kGroupFerry, {400.0f, 0.0f, 400.0f});
    ASSERT_TRUE(mManager->RequestPermissionToDock(lot, stray));
    // 59999 + 1 = 60000 ms still leaves the holder in place, and the third tick lets it go at
    // 60001.
    mManager->DoAnimationTick(1, 59999.0f);
    mManager->DoAnimationTick(1, 1.0f);
    EXPECT_EQ(TerminalOf(lot)->mDockedFerry, stray) << "the clean-up runs on the tick after a minute";
    mManager->DoAnimationTick(1, 1.0f);
    EXPECT_EQ(TerminalOf(lot)->mDockedFerry, nullptr);
}

TEST_F(WatercraftManagerTest, OfTwoBoatsWhosePlansCrossTheLowerPriorityGivesWay)
{
    const struct
    {
        uint32 first;
        uint32 second;
        bool firstRetires;
        size_t firstPlan;
        size_t secondPlan;
    } cases[] = {
        // Two ferries: the first met leaves, the other keeps its plan.
        {cManager::kGroupFerry, cManager::kGroupCarFerry, true, 4, 4},
        // A large boat yields to a ferry whichever comes first.
        {cVQMWatercraft::kGroupLargeBoat, cManager::kGroupFerry, false, 2, 4},
        {cManager::kGroupFerry, cVQMWatercraft::kGroupLargeBoat, false, 4, 2},
        // Of equal boats the second of the pair cuts its plan.
        {cManager::kGroupEdgeBoat, cManager::kGroupEdgeBoat, false, 4, 2},
    };
    float x = 100.0f;
    for (const auto& c : cases)
    {
        cManagedTestBoat* a = Boat(c.first, {x, 0.0f, 100.0f});
        cManagedTestBoat* b = Boat(c.second, {x, 0.0f, 300.0f});
        x += 100.0f;
        ASSERT_TRUE(a && b);
        // Both plans have (2, 1) as their second cell, which is where they cross. A plan that is
        // cut keeps 2 of its 4 cells.
        a->Plan({{1, 1}, {2, 1}, {3, 1}, {4, 1}});
        b->Plan({{3, 0}, {2, 1}, {1, 2}, {0, 3}});
        mManager->ResolveCrossingPaths();
        EXPECT_EQ(IsRetiring(a), c.firstRetires) << c.first << " " << c.second;
        EXPECT_FALSE(IsRetiring(b)) << c.first << " " << c.second;
        EXPECT_EQ(a->mLookahead.size(), c.firstPlan) << c.first << " " << c.second;
        EXPECT_EQ(b->mLookahead.size(), c.secondPlan) << c.first << " " << c.second;
        // Boats left over would take part in the next case's crossings.
        mManager->RemoveAutomaton(a, true);
        mManager->RemoveAutomaton(b, true);
    }
}

TEST_F(WatercraftManagerTest, EdgeBoatsNeedALaunchPropAndFewerThanSixOut)
{
    // A fixed seed makes the chance launches come out the same on each run.
    mManager->GetRandom().Seed(7);
    // Launching depends on chance, so the pass is repeated until the list grows or the tries run
    // out. Counting from the size on entry lets the same check work with boats already out.
    const auto launchesWithin = [this](int tries)
    {
        const size_t before = mManager->GetEdgeBoats().size();
        for (int i = 0; i < tries && mManager->GetEdgeBoats().size() == before; ++i)
            mManager->PopulateVisibleArea(16.0f);
        return mManager->GetEdgeBoats().size() > before;
    };
    EXPECT_FALSE(launchesWithin(500)) << "no launch prop";

    Lot(40, 40, 41, 41);
    Insert(Prop(40, 40, {cManager::kPropertyLaunchPoint}));
    for (int i = 0; i < 6; ++i)
    {
        ASSERT_TRUE(launchesWithin(5000)) << i;
        cManagedTestBoat* boat =
            dynamic_cast<cManagedTestBoat*>(mManager->GetEdgeBoats().back().operator->());
        EXPECT_EQ(boat->GetAutomataGroupID(), cManager::kGroupEdgeBoat);
        EXPECT_EQ(boat->mLifetimeLimit, 45000.0f);
    }
    EXPECT_FALSE(launchesWithin(5000)) << "six out";

    // A boat that leaves makes room again.
    mManager->RemoveAutomaton(mManager->GetEdgeBoats().front(), true);
    EXPECT_TRUE(launchesWithin(5000));
}

TEST_F(WatercraftManagerTest, AnEdgeBoatStartsOnTheVisibleEdgeHeadingForTheMiddle)
{
    Lot(40, 40, 41, 41);
    Insert(Prop(40, 40, {cManager::kPropertyLaunchPoint}));
    // The first edge is the visible rectangle's low-z side; its first cells
    // are land.
    mWater.AddLand(8, 6, 10, 10);
    mManager->GetRandom().Seed(3);
    for (int i = 0; i < 5000 && mManager->GetEdgeBoats().empty(); ++i)
        mManager->PopulateVisibleArea(16.0f);
    ASSERT_EQ(mManager->GetEdgeBoats().size(), 1u);
    cVQMWatercraft* boat = mManager->GetEdgeBoats().front();
    // Land reaches column 10, but 11 and 12 are still too near to it, so column 13 is the start:
    // 13 * 16 + 8 = 216, with z at 8 * 16 + 8 = 136.
    EXPECT_EQ(boat->mPosition, (cQ3DVector3{13.0f * 16.0f + 8.0f, 0.0f, 8.0f * 16.0f + 8.0f}));
    // The middle is cell (16, 16), at 264 both ways, so the heading is 48 in x and 128 in z before
    // it is brought to unit length.
    cQ3DVector3 heading = cQ3DVector3{16.0f * 16.0f + 8.0f, 0.0f, 16.0f * 16.0f + 8.0f} - boat->mPosition;
    heading.Normalize();
    EXPECT_EQ(boat->mHeading, heading);
}

TEST_F(WatercraftManagerTest, EdgeCellsRunAlongOneSideOfTheVisibleRectangle)
{
    // The rectangle from 8 to 24 gives 16 cells along a side, as the end is left out of the count,
    // while the far sides themselves lie at 24. Edge 6 wraps round to 2, and -1 gives no cells and
    // is left as it was. A rectangle of no width still has 16 cells along edge 1 but none along 0
    // and 2.
    const struct
    {
        VQMRect<int> visible;
        int32 edge;
        int32 edgeAfter;
        size_t count;
        cManager::tCell firstCell;
    } cases[] = {
        {{8, 8, 24, 24}, 0, 0, 16, {8, 8}},  {{8, 8, 24, 24}, 1, 1, 16, {24, 8}},
        {{8, 8, 24, 24}, 2, 2, 16, {8, 24}}, {{8, 8, 24, 24}, 3, 3, 16, {8, 8}},
        {{8, 8, 24, 24}, 6, 2, 16, {8, 24}}, {{8, 8, 24, 24}, -1, -1, 0, {}},
        {{8, 8, 8, 24}, 0, 0, 0, {}},        {{8, 8, 8, 24}, 2, 2, 0, {}},
        {{8, 8, 8, 24}, 1, 1, 16, {8, 8}},
    };
    for (const auto& c : cases)
    {
        mNetwork.mVisible = c.visible;
        int32 edge = c.edge;
        // The vector starts with a cell in it, so a count of 0 proves that old contents are
        // cleared.
        std::vector<cManager::tCell> cells{{1, 1}};
        mManager->GetEdgeCells(edge, cells);
        EXPECT_EQ(edge, c.edgeAfter) << c.edge;
        ASSERT_EQ(cells.size(), c.count) << c.edge;
        if (!cells.empty())
        {
            EXPECT_EQ(cells.front(), c.firstCell) << c.edge;
        }
    }
}

TEST_F(WatercraftManagerTest, BoatSourcesGetABoatOfTheirKindMooredBesideThem)
{
    const struct
    {
        uint32 property;
        uint32 group;
        cQ3DVector3 at;
    } cases[] = {
        // In front of the prop: half its depth and half a metre, then one
        // and a half radii further out.
        {0x4C18336D, cManager::kGroupSourceBoat, {168.0f, 0.0f, 168.0f + 8.5f + 7.5f}},
        // Beside it by one radius.
        {cManager::kPropertyLargeBoatSource,
         cManager::kGroupLargeSourceBoat,
         {328.0f + 5.0f, 0.0f, 168.0f + 8.5f}},
    };
    std::vector<cWaterProp*> sources;
    for (const auto& c : cases)
    {
        // Columns 10 and 20 put the props at x = 168 and 328, with z = 168 for both; the boats
        // then belong at (168, 184) and (333, 176.5) in x and z.
        sources.push_back(Prop(10 + int(sources.size()) * 10, 10, {c.property}));
        Insert(sources.back());
    }
    Insert(Prop(1, 10, {0x4C18336D})) /* too near the edge */;
    mManager->CreateMarinaBoats();
    // The source at column 1 gets an entry without a boat: three entries, two automata.
    ASSERT_EQ(mManager->GetMarinaBoats().size(), 3u);
    EXPECT_EQ(mManager->GetAutomataCount(), 2u);
    for (size_t i = 0; i < sources.size(); ++i)
    {
        cManagedTestBoat* boat =
            dynamic_cast<cManagedTestBoat*>(mManager->GetMarinaBoats().find(sources[i])->second.operator->());
        ASSERT_NE(boat, nullptr);
        EXPECT_EQ(boat->GetAutomataGroupID(), cases[i].group);
        EXPECT_EQ(boat->mPosition, cases[i].at);
        EXPECT_EQ(boat->StateTypes(), std::vector<uint32>{cVQMWatercraft::kStateMoored});
        EXPECT_EQ(boat->mLifetimeLimit, 60000.0f);
        EXPECT_EQ(boat->mPreviousPosition, boat->mPosition);
    }

    // Looked up before the removal, which also erases the entry from the map.
    cManagedTestBoat* first =
        dynamic_cast<cManagedTestBoat*>(mManager->GetMarinaBoats().find(sources[0])->second.operator->());
    Remove(sources[0]);
    EXPECT_TRUE(IsRetiring(first));
    EXPECT_EQ(mManager->GetMarinaBoats().size(), 2u);
}

TEST_F(WatercraftManagerTest, ANeighbourBoatLeavesByTheFirstWaterConnectionWithARoute)
{
    cWaterProp* source = Prop(10, 12, {cManager::kPropertyNeighborBoatSource});
    Insert(source);
    // The one water route set below serves both connections, so the single request recorded at the
    // end shows that the search stops at the first.
    for (const auto& [x, z] : {std::pair{64, 40}, std::pair{20, -1}})
    {
        cFakeNeighborConnection& connection = mNeighbors.mConnections.emplace_back();
        connection.mType = cIVQMNeighborsSimulator::kFerry;
        connection.mCellX = x;
        connection.mCellZ = z;
    }
    mTraffic.mWaterRoute = JumpRoute({{10, 13}, {11, 13}, {12, 13}, {13, 13}, {14, 13}});
    mManager->CreateMarinaBoats();

    cManagedTestBoat* boat =
        dynamic_cast<cManagedTestBoat*>(mManager->GetMarinaBoats().find(source)->second.operator->());
    ASSERT_NE(boat, nullptr);
    EXPECT_EQ(boat->GetAutomataGroupID(), cManager::kGroupNeighborSourceBoat);
    // The boats of the other sources hold the moored state alone; this one also has an undocking
    // state, since it is to leave again.
    EXPECT_EQ(boat->StateTypes(),
              (std::vector<uint32>{cVQMWatercraft::kStateUndocking, cVQMWatercraft::kStateMoored}));
    const float wait = boat->GetState()->timeout;
    EXPECT_TRUE(wait >= 30000.0f && wait < 60000.0f) << wait;
    // Column 64 lies outside the city, so the route is asked for from the source's cell (10, 12)
    // to (63, 40).
    EXPECT_EQ(mTraffic.mWaterRouteAsked, (std::vector<std::vector<int>>{{10, 12, 63, 40}}))
        << "the connection cell is moved onto the city";
    EXPECT_EQ(boat->NeighborRoute(), mTraffic.mWaterRoute);
}

TEST_F(WatercraftManagerTest, ADispatchedBoatStartsInFrontOfItsTerminalOrOnTheNearestWaterOfItsLot)
{
    mManager->AllowGroup(cManager::kGroupEdgeBoat);
    cHarbourLot* lot = nullptr;
    Terminal(10, 10, &lot);
    cQ3DVector3 point;
    ASSERT_TRUE(mManager->GetRandomCreationPoint(cManager::kGroupEdgeBoat, {168.0f, 0.0f, 168.0f}, 0.0f, 0.0f,
                                                 point, 0, nullptr));
    // Half the 16 m depth puts the front at z = 176, where cell 11 begins; two cells further is
    // cell 13, and 13 * 16 + 8 = 216.
    EXPECT_EQ(point, (cQ3DVector3{168.0f, 0.0f, 13.0f * 16.0f + 8.0f}))
        << "two cells out from the prop's front";

    // Land in front: the nearest clear cell of the lot's own water, past the
    // nearer water of another body.
    mWater.AddLand(0, 11, 20, 14);
    // Leaves a block of 5 by 5 cells, 40 to 44 both ways, in its own body and moves the rest of
    // the map to body 2.
    for (int x = 0; x < 64; ++x)
        for (int z = 0; z < 64; ++z)
            if (x < 40 || z < 40 || x > 44 || z > 44)
                mWater.mBodies.mBodies[{x, z}] = 2;
    // The loop has just put the lot's cell into body 2; without this line the nearest match would
    // be water close by.
    mWater.mBodies.mBodies[{10, 10}] = 1;
    ASSERT_TRUE(mManager->GetRandomCreationPoint(cManager::kGroupEdgeBoat, {168.0f, 0.0f, 168.0f}, 0.0f, 0.0f,
                                                 point, 0, nullptr));
    // (40, 40) is the corner of the block nearest to the prop: 40 * 16 + 8 = 648.
    EXPECT_EQ(point, (cQ3DVector3{648.0f, 0.0f, 648.0f}));

    EXPECT_FALSE(
        mManager->GetRandomCreationPoint(0x7E570000, {168.0f, 0.0f, 168.0f}, 0.0f, 0.0f, point, 0, nullptr))
        << "a group the manager cannot make";
}
