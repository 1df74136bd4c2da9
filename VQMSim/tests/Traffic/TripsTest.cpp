/*
 * Tests the life of a trip: its setup, the search, the stored routes and their replay in later
 * passes. Confirming a trip checks its stored route against the current cells and then either
 * books travellers, fares and destination capacity or marks the trip for a new search. Most tests
 * step into one stage directly through Confirm, ConfirmRoute, ApplyRoute or SetupTrip, while the
 * last ones run whole passes with RunTripStates. Replays add up in shared simulator state, so
 * table-driven tests call ForgetReplays before each case, and those that damage the street lay it
 * anew.
 */
#include "VQMLib/tests/Utility/NullVQMPathFinder.h"
#include "VQMSim/tests/Traffic/TripsFixture.h"

#include <functional>

namespace
{
using Finder = cIVQMPathFinder;
using cTraffic = cVQMTrafficSimulator;

// Keeps what a trip's setup asks of a path finder.
class cSetupRecordingFinder : public NullVQMPathFinder
{
public:
    // Flags are added to what is already there, as in a real setup, so a flag left from an earlier
    // setup stays visible unless the setup clears it first.
    void SetFlag(TripSettings setting) override { mSettings |= setting; }
    void ClearAllFlags() override { mSettings = 0; }
    void SetTripDestinationFilter(TripDestinationFilter filter) override { mFilter = filter; }
    void SetDestinationFlag(DestinationFlag flag) override { mDestinations |= flag; }
    void ClearAllDestinationFlags() override { mDestinations = 0; }
    // A type passed with alsoStart false may be used on the way but not to begin with, so it shows
    // up in mTravelTypes alone.
    void SetTravelTypeFlag(TravelTypeFlag flag, bool alsoStart) override
    {
        mTravelTypes |= flag;
        if (alsoStart)
            mStartTypes |= flag;
    }
    void ClearAllTravelTypeFlags() override { mTravelTypes = mStartTypes = 0; }
    void SetStartingCostArray(float* costs) override { mpCosts = costs; }
    void SetStartRect(VQMRect<int> rect) override { mStart = rect; }
    void SetEndRect(VQMRect<int> rect) override { mEnd = rect; }

    // The starting values here and below are ones a setup would not leave behind, so that a test
    // can tell a cleared field from an untouched one.
    uint32 mSettings = 0xFF;
    TripDestinationFilter mFilter = kDestinationNone;
    uint8 mDestinations = 0xFF;
    uint32 mTravelTypes = 0;
    uint32 mStartTypes = 0;
    // Neither null nor a real array: null is a valid result of a setup and has to be told apart
    // from no call at all. The recorder does not read through it.
    float* mpCosts = reinterpret_cast<float*>(1);
    VQMRect<int> mStart{-9, -9, -9, -9};
    VQMRect<int> mEnd{-9, -9, -9, -9};
};
} // namespace

// Confirms one stored trip per case and compares everything a replay can touch. The street is laid
// once, as no case changes it, but the counts have to be cleared for each.
TEST_F(TripsTest, ConfirmedRoutesAreReplayedByTheirKind)
{
    struct Case
    {
        const char* name;
        uint8 kind;
        uint8 flags;
        uint32 count;
        uint32 usedBefore;
        uint8 state;
        uint16 outbound;   // plane 0 at (4, 2), west to east
        uint16 back;       // plane 1 at (4, 2), east to west
        // Both directions add to the same cell, so 4 travellers out and 4 back make 8.
        float traffic;     // at (4, 2)
        // A reversible trip replays one route and counts it in both directions, so it pays one
        // fare; separate routes there and back pay two.
        uint32 routesLaid; // four cells each
        uint32 capacityLost;
    };
    const Case cases[] = {
        {"freight goes one way", 3, 0, 4, 0, Trip::kStateRouted, 4, 0, 4.0f, 1, 0},
        {"a reversible commute counts both ways at once", 0, Trip::kFlagReversible, 4, 0, Trip::kStateRouted,
         4, 4, 8.0f, 1, 0},
        {"a commute lays its way back apart", 0, 0, 4, 0, Trip::kStateRouted, 4, 4, 8.0f, 2, 0},
        {"a probe lays nothing", 0, Trip::kFlagPlaceholder, 4, 0, Trip::kStateRouted, 0, 0, 0.0f, 0, 0},
        {"a full destination sends the trip back", 1, Trip::kFlagReversible, 4, kWorkCapacity,
         Trip::kStateNeedsFullSearch, 0, 0, 0.0f, 0, 1},
        {"no travellers still fit", 1, Trip::kFlagReversible, 0, kWorkCapacity, Trip::kStateRouted, 0, 0,
         0.0f, 0, 0},
    };
    LayStreet();
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        ForgetReplays();
        // Has to come after ForgetReplays, which sets the used capacity of each kind to 0.
        mSimulator->SetTripCapacity(mWork->mpHolder, 4 + c.kind, c.usedBefore);

        const Trip after = Confirm(RoutedTrip(c.kind, c.count, c.flags));
        EXPECT_EQ(after.mTripState, c.state);
        EXPECT_EQ(Density(4, 2, false, 0, 2), c.outbound);
        EXPECT_EQ(Density(4, 2, true, 2, 0), c.back);
        EXPECT_EQ(mTraffic->GetCellValue(4, 2), c.traffic);
        // Four cells at 0.5 each: 4 travellers pay 8 for one route laid and 16 for two.
        EXPECT_DOUBLE_EQ(mSimulator->mTransitIncome, 4.0 * c.count * kFarePerCell * c.routesLaid);
        const bool laid = c.routesLaid > 0;
        // The way back brings no one to the work place. At a capacity of 10 with 10 used, 4 more
        // do not fit, but a trip of 0 travellers does.
        EXPECT_EQ(UsedAtWork(c.kind), c.usedBefore + (laid ? c.count : 0)) << "only the way there arrives";
        EXPECT_EQ(mSimulator->mConfirmedTrips, c.state == Trip::kStateRouted ? 1u : 0u);
        EXPECT_EQ(mSimulator->mTripCounters[cTraffic::kCounterCapacityLost], c.capacityLost);
    }
}

// Changes one or two cells under a stored route and asks whether it can still be followed.
TEST_F(TripsTest, StoredRoutesHoldWhileTheirCellsStillLeadOn)
{
    using Cell = cTraffic::PathNodeInfo;
    // Goes one cell east by car and continues by bus from (4, 2), so it holds only if that cell
    // offers the change.
    const std::vector<uint8> carThenBusAt4 = {1, 3, 2, 0x41, 1, 0x02, 0x02, 4, 2};
    struct Case
    {
        const char* name;
        std::vector<uint8> route;
        // Receives the cells (4, 2) and (5, 2) of the freshly laid street. An empty function
        // leaves the street as it is.
        std::function<void(Cell& cell4, Cell& cell5)> change;
        bool holds;
    };
    // Replaces only the top four bits, the change offered at edge 3, by travel type 2, the bus.
    // With nothing offered before, 0xFFFF becomes 0x2FFF.
    const auto offerBusAt4 = [](Cell& cell4, Cell&)
    { cell4.mTransfers[kCar] = uint16((cell4.mTransfers[kCar] & 0x0FFF) | (2u << 12)); };
    const Case cases[] = {
        {"as laid", kEastRoute, nullptr, true},
        {"no bytes", {}, nullptr, false},
        {"a cell lost its way on", kEastRoute, [](Cell&, Cell& cell5) { cell5.mConnections[kCar] = 0; },
         false},
        {"only the way in kept", kEastRoute,
         [](Cell&, Cell& cell5) { cell5.mConnections[kCar] = Path(2, 0); }, false},
        {"a tunnel is not checked", kEastRoute,
         [](Cell&, Cell& cell5)
         {
             // Taking the connections away would break the route, as in the case above; the tunnel
             // flag set next is what makes it hold.
             cell5.mConnections[kCar] = 0;
             cell5.mFlags = Cell::kFlagTunnelEntrance;
         },
         true},
        {"a change of travel type the cell offers", carThenBusAt4, offerBusAt4, true},
        {"a change of travel type the cell lacks", carThenBusAt4, nullptr, false},
        {"a change of travel type during a strike", carThenBusAt4,
         [&](Cell& cell4, Cell& cell5)
         {
             // Offers the change first, so that the strike is the only reason left for the route
             // to fail.
             offerBusAt4(cell4, cell5);
             mSimulator->mTransitStrikeState = 1;
         },
         false},
        {"a travel type that does not exist", {9, 3, 2, 0x49, 3, 0x2A}, nullptr, false},
        {"a jump beyond the ring", {1, 3, 2, 0x01, 200, 2}, nullptr, false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        // Resets each cell of the row before laying it, which undoes the previous case's damage,
        // flags and transfers included.
        LayStreet();
        mSimulator->mTransitStrikeState = 2;
        if (c.change)
            c.change(*mSimulator->GetPathNodeInfo(4, 2), *mSimulator->GetPathNodeInfo(5, 2));
        // The table is const, so ConfirmRoute works on a copy.
        std::vector<uint8> route = c.route;
        EXPECT_EQ(mSimulator->ConfirmRoute(route), c.holds);
    }
    mSimulator->mTransitStrikeState = 2;
}

// A route that fails sends the trip back to a search, and which search depends on its kind:
// commutes keep their destination, freight starts over.
TEST_F(TripsTest, RoutesThatNoLongerHoldAreSearchedAgain)
{
    struct Case
    {
        const char* name;
        uint8 kind;
        // 0 blocks both directions. Path(0, 2) lets the outbound route through and blocks the
        // return, the one case in which the return is to blame.
        uint16 pathsAt5; // of the street's cell (5, 2)
        uint8 state;
        uint32 returnInvalid;
    };
    const Case cases[] = {
        {"a commute toward its known destination", 0, 0, Trip::kStateNeedsReRoute, 0},
        {"freight from scratch", 3, 0, Trip::kStateNeedsFullSearch, 0},
        {"a way back that is gone", 0, Path(0, 2), Trip::kStateNeedsReRoute, 1},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        LayStreet();
        mSimulator->GetPathNodeInfo(5, 2)->mConnections[kCar] = c.pathsAt5;
        ForgetReplays();
        // ForgetReplays does not reset these two totals.
        mSimulator->mTripsToReRoute = mSimulator->mTripsNeedingFullSearch = 0;

        EXPECT_EQ(Confirm(RoutedTrip(c.kind, 4, 0)).mTripState, c.state);
        EXPECT_EQ(mSimulator->mTripCounters[cTraffic::kCounterReturnRouteInvalid], c.returnInvalid);
        EXPECT_EQ(mSimulator->mConfirmedTrips, 0u);
        // In the last case the outbound route still holds, yet nothing of it is laid: the way back
        // is checked before anything is booked.
        EXPECT_TRUE(mSimulator->mEdgeDensities.empty());
        EXPECT_EQ(mSimulator->mTripsToReRoute, c.state == Trip::kStateNeedsReRoute ? 1u : 0u);
        EXPECT_EQ(mSimulator->mTripsNeedingFullSearch, c.state == Trip::kStateNeedsFullSearch ? 1u : 0u);
    }
}

// The first and third trip share a kind, so the third is taken into the first: 2 + 3 = 5
// travellers. The trip of kind 1 finds no partner and the unrouted one is only counted, which
// leaves three trips.
TEST_F(TripsTest, EveryFourthPassARoutedTripTakesInTheLaterOnesLikeIt)
{
    LayStreet();
    ForgetReplays();
    // Has to follow ForgetReplays, which sets the counter to 0, where no merging takes place.
    mSimulator->mPassCounter = 1; // the home is the first source confirmed
    Trip unrouted;
    unrouted.mDestinationKind = 2;
    mHome->mSource.mTrips = {RoutedTrip(0, 2, Trip::kFlagReversible), RoutedTrip(1, 5, Trip::kFlagReversible),
                             RoutedTrip(0, 3, Trip::kFlagReversible), unrouted};
    mSimulator->ConfirmTrips(&mHome->mSource);

    const std::list<Trip>& trips = mHome->mSource.mTrips;
    ASSERT_EQ(trips.size(), 3u);
    EXPECT_EQ(trips.front().mCount, 5u);
    EXPECT_EQ(trips.front().mTripState, Trip::kStateNeedsFullSearch);
    EXPECT_EQ(std::next(trips.begin())->mTripState, Trip::kStateNeedsReRoute) << "kept, but not replayed";
    EXPECT_EQ(mSimulator->mTripCounters[cTraffic::kCounterMerged], 1u);
    EXPECT_EQ(mSimulator->mTripCounters[cTraffic::kCounterUnroutedAtConfirmation], 1u);
    EXPECT_TRUE(mSimulator->mEdgeDensities.empty());
}

// Calls ApplyRoute without the check that ConfirmRoute would make, so the replay itself has to
// refuse a bad route. The first two routes go one good step before the fault, and not even that
// step may be paid for.
TEST_F(TripsTest, ARouteThatCannotBeFollowedBooksNothing)
{
    struct Case
    {
        const char* name;
        std::vector<uint8> route;
    };
    const Case cases[] = {
        {"a travel type that does not exist", {1, 3, 2, 0x41, 1, 0x02, 0x0C, 5, 2}},
        {"a cell beyond the ring", {1, 3, 2, 0x41, 1, 0x02, 0x01, 40, 2}},
        {"a jump without a direction", {1, 3, 2, 0x01, 4, 2, 0x41, 2, 0x0A}},
    };
    LayStreet();
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        ForgetReplays();
        std::vector<uint8> route = c.route;
        mSimulator->ApplyRoute(route, 4, mHome->mCells, 6, 3, Finder::kTrafficOneWay, 0);
        EXPECT_EQ(mSimulator->mTransitIncome, 0.0);
        EXPECT_EQ(UsedAtWork(0), 0u);
    }
    // The same call with a good route, to show that the zeros above come from the routes and not
    // from the setup.
    ForgetReplays();
    std::vector<uint8> route = kEastRoute;
    mSimulator->ApplyRoute(route, 4, mHome->mCells, 6, 3, Finder::kTrafficOneWay, 0);
    EXPECT_EQ(UsedAtWork(0), 4u);
    // Home (3, 3) and work (6, 3) lie south of the street, so the outer ends of the route are edge
    // 3: in by 3 and out by 2 at the start, in by 0 and out by 3 at the end.
    EXPECT_EQ(Density(3, 2, false, 3, 2), 4u) << "the first cell is entered from the home";
    EXPECT_EQ(Density(6, 2, false, 0, 3), 4u) << "the last cell is left into the work place";
}

// Fills the work place in two steps. At 9 of 10 both kinds are still offered; the tenth traveller
// clears the bit of kind 1 and 0x03 becomes 0x01.
TEST_F(TripsTest, AFullDestinationIsNoLongerOffered)
{
    LayStreet();
    ForgetReplays();
    OfferWork(0x03);
    std::vector<uint8> route = kEastRoute;
    mSimulator->ApplyRoute(route, kWorkCapacity - 1, mHome->mCells, 6, 3, Finder::kTrafficOneWay, 1);
    EXPECT_EQ(mSimulator->mDestinationFlags[mSimulator->DestinationFlagIndex(6, 3)], 0x03);
    mSimulator->ApplyRoute(route, 1, mHome->mCells, 6, 3, Finder::kTrafficOneWay, 1);
    EXPECT_EQ(mSimulator->mDestinationFlags[mSimulator->DestinationFlagIndex(6, 3)], 0x01);
    // OfferWork counts a destination for kind 0 alone, so this count is already 0 when the kind is
    // withdrawn and must not wrap around.
    EXPECT_EQ(mSimulator->mDestinationCounts[1], 0u) << "never below 0";
}

// Compares everything SetupTrip tells the path finder with a table. A commute looks for the bit of
// its own kind, so kind 2 gives 0x04, while a probe accepts kinds 0 to 2, 0x07. Commutes may use
// types 0 to 3 and 6 to 8, 0x1CF, and freight types 4 and 5, 0x30, so the two share none.
TEST_F(TripsTest, TripSetupFollowsTheTripsKindAndStrategy)
{
    struct Case
    {
        const char* name;
        Trip trip;
        Finder::TripDestinationFilter filter;
        uint8 destinations;
        uint32 settings;
        uint32 travelTypes;
        uint32 startTypes;
        // Compared as an address: the test asks which array was chosen, not what it contains. Null
        // means no starting costs, as for an unknown strategy or a fixed start type.
        const float* costs;
        bool roundTrip;
    };
    auto trip = [](uint8 state, uint8 kind, uint8 strategy, uint8 flags)
    {
        Trip made = RoutedTrip(kind, 4, flags);
        made.mTripState = state;
        made.mTravelStrategy = strategy;
        return made;
    };
    const cTraffic::tTuning& tuning = mSimulator->mTuning;
    const Case cases[] = {
        {"a commute by strategy 1", trip(0, 2, 1, 0), Finder::kDestinationStandard, 0x04, 0, 0x1CF, 0x03,
         tuning.mfStartingCostStrategy1.data(), true},
        {"a commute by the tuned costs", trip(0, 0, 2, 0), Finder::kDestinationStandard, 0x01, 0, 0x1CF, 0x03,
         tuning.mfStartingCost.data(), true},
        {"a commute of no known strategy", trip(0, 0, 7, 0), Finder::kDestinationStandard, 0x01, 0, 0x1CF,
         0x03, nullptr, true},
        {"a commute starting by bus", trip(0, 0, 2, Trip::kFlagFixedStartTravelType),
         Finder::kDestinationStandard, 0x01, 0, 0x1CF, 0x04, nullptr, true},
        {"a probe takes any job", trip(0, 0, 0, Trip::kFlagPlaceholder), Finder::kDestinationStandard, 0x07,
         0, 0x1CF, 0x03, tuning.mfStartingCostStrategy0.data(), true},
        {"freight has no cost limit", trip(0, 3, 0, 0), Finder::kDestinationStandard, 0x08,
         Finder::kTripSettingIgnoreCostLimit, 0x30, 0x30, nullptr, false},
        {"toward the known destination", trip(1, 0, 0, 0), Finder::kDestinationRect, 0xFF, 0, 0x1CF, 0x03,
         tuning.mfStartingCostStrategy0.data(), true},
    };
    cSetupRecordingFinder finder;
    cTraffic::StandardTripParams params;
    params.mpPathFinder = &finder;
    params.mpSource = &mHome->mSource;
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        // Assigning in place restores the starting values and keeps the address that params
        // already holds. The 0xFF expected for the known destination is such a starting value:
        // that setup does not touch the destination flags.
        finder = cSetupRecordingFinder();
        Trip copy = c.trip;
        mSimulator->SetupTrip(params, copy);
        EXPECT_EQ(finder.mFilter, c.filter);
        EXPECT_EQ(finder.mDestinations, c.destinations);
        EXPECT_EQ(finder.mSettings, c.settings);
        EXPECT_EQ(finder.mTravelTypes, c.travelTypes);
        EXPECT_EQ(finder.mStartTypes, c.startTypes);
        EXPECT_EQ(finder.mpCosts, c.costs);
        EXPECT_EQ(finder.mStart, mHome->mCells);
        EXPECT_EQ(params.mbRoundTrip, c.roundTrip);
    }
    // Reads what the last case of the table left in the finder, so the case toward the known
    // destination has to stay last.
    EXPECT_EQ(finder.mEnd, mWork->mCells) << "the known destination's whole lot";
}

// Here the setup serves a whole lot, so the travellers are added up per strategy to choose one set
// of starting costs.
TEST_F(TripsTest, ALotsFinderFollowsTheStrategyMostOfItsTravellersTake)
{
    cSetupRecordingFinder finder;
    auto trip = [](uint8 kind, uint8 strategy, uint32 count)
    {
        Trip made = RoutedTrip(kind, count, 0);
        made.mTravelStrategy = strategy;
        return made;
    };
    std::list<Trip>& trips = mHome->mSource.mTrips;
    // Strategies 1 and 2 tie at 7 travellers and the lower number wins, although 2 comes first in
    // the list. The 50 travellers of strategy 9 count for nothing, as that strategy is not known.
    trips = {trip(1, 0, 5), trip(1, 2, 7), trip(1, 1, 7), trip(1, 9, 50)};
    ASSERT_TRUE(mSimulator->SetupPathFinderForLot(&finder, mHome));
    EXPECT_EQ(finder.mpCosts, mSimulator->mTuning.mfStartingCostStrategy1.data())
        << "the first of the heaviest";
    EXPECT_EQ(finder.mDestinations, 0x02);
    EXPECT_EQ(finder.mStartTypes, 0x03u);

    // The finder is not reset in between, so the exact values below also show that the second
    // setup clears the flags of the first.
    trips = {trip(3, 0, 1)};
    ASSERT_TRUE(mSimulator->SetupPathFinderForLot(&finder, mHome));
    EXPECT_EQ(finder.mSettings, uint32(Finder::kTripSettingIgnoreCostLimit));
    EXPECT_EQ(finder.mStartTypes, 0x30u);

    // The kinds end at 3, freight.
    trips = {trip(4, 0, 1)};
    EXPECT_FALSE(mSimulator->SetupPathFinderForLot(&finder, mHome)) << "no kind of destination";
    trips.clear();
    EXPECT_FALSE(mSimulator->SetupPathFinderForLot(&finder, mHome));
    // One request in all: the calls that found trips in the list did not ask the lot.
    EXPECT_EQ(mHome->mSource.mVolumeUpdates, 1) << "the lot is asked for its trips first";
    EXPECT_FALSE(mSimulator->SetupPathFinderForLot(nullptr, mHome));
}

// Row 2 runs east only and row 4 west only, with home and work between them. The way there cannot
// be driven backwards, so the search has to find a second route and drop the reversible flag the
// trip came with.
TEST_F(TripsTest, ACommuteOnOneWayStreetsFindsItsWayBackApart)
{
    LayOneWayStreets();
    Trip trip;
    trip.mCount = 4;
    trip.mFlags = Trip::kFlagReversible;

    ASSERT_EQ(SearchFromHome(trip), 1);
    EXPECT_EQ(mSimulator->mTripParams.mSearchPhase, 0);
    EXPECT_EQ(std::make_pair(trip.mDestinationX, trip.mDestinationZ), std::make_pair(int16(6), int16(3)));
    EXPECT_FALSE(trip.mFlags & Trip::kFlagReversible);
    EXPECT_FALSE(trip.mRoute.empty());
    EXPECT_FALSE(trip.mReturnRoute.empty());
    EXPECT_EQ(trip.mTravelTypesUsed, 1u << kCar);
    EXPECT_EQ(Density(4, 2, false, 0, 2), 4u);
    EXPECT_EQ(Density(4, 4, true, 2, 0), 4u) << "the way back, in its own plane";
    EXPECT_EQ(UsedAtWork(0), 4u);
    // The routes the search has just stored must also pass the check that later passes make.
    EXPECT_TRUE(mSimulator->ConfirmRoute(trip.mRoute));
    EXPECT_TRUE(mSimulator->ConfirmRoute(trip.mReturnRoute));
}

// Moves a cell on the ring around the 16 x 12 city by one along its border; the direction turns
// with the side and with the returning flag. At x = -1 a return goes from z = 5 to 4, at x = 16
// from 5 to 6. A cell inside the city stays put.
TEST_F(TripsTest, HighwayTripsReturnOnTheCarriagewayOfTheirSide)
{
    struct Case
    {
        int x, z;
        bool returning;
        int expectedX, expectedZ;
    };
    // Without a language the traffic keeps to the right.
    const Case cases[] = {
        {-1, 5, true, -1, 4}, {-1, 5, false, -1, 6}, {16, 5, true, 16, 6}, {16, 5, false, 16, 4},
        {5, -1, true, 6, -1}, {5, 12, true, 4, 12},  {5, 5, true, 5, 5},
    };
    for (const Case& c : cases)
    {
        // Copies, as FindHighwayReturnTile writes its result back into both arguments.
        int x = c.x, z = c.z;
        mSimulator->FindHighwayReturnTile(x, z, c.returning);
        EXPECT_EQ(std::make_pair(x, z), std::make_pair(c.expectedX, c.expectedZ))
            << c.x << ", " << c.z << (c.returning ? " returning" : "");
    }
}

// Two full passes over one commute: the first searches and stores the route, the second must
// confirm it without changing it.
TEST_F(TripsTest, APassRoutesTheCommutesAndShowsTheirLengths)
{
    LayStreet();
    OfferWork(0x01);
    Trip commute;
    commute.mCount = 4;
    mHome->mSource.mTrips = {commute};

    RunTripStates();
    const Trip& trip = mHome->mSource.mTrips.front();
    ASSERT_EQ(mHome->mSource.mTrips.size(), 1u);
    EXPECT_EQ(trip.mTripState, Trip::kStateRouted);
    EXPECT_TRUE(trip.mFlags & Trip::kFlagRoutedInFullSearch);
    EXPECT_GT(trip.mTripLength, 0.0f);
    EXPECT_EQ(UsedAtWork(0), 4u);
    EXPECT_GT(mLengths->GetCellValue(3, 3), 0);
    EXPECT_EQ(mLengths->GetCellValue(6, 3), 0) << "the work place sends no one";
    // These totals count travellers, not trips: one trip of 4 gives 4.
    EXPECT_EQ(mSimulator->mTripsRouted[0], 4u);
    EXPECT_EQ(mSimulator->mTripsWanted[0], 4u);
    EXPECT_EQ(mSimulator->mSourcesCompleted, 1u) << "a source without trips completes nothing";

    // The next pass drives the stored route again.
    const std::vector<uint8> route = trip.mRoute;
    // The reference taken above still points to the trip in the home's list, so the checks below
    // see what this pass made of it.
    RunTripStates();
    EXPECT_EQ(mSimulator->mConfirmedTrips, 1u);
    EXPECT_EQ(trip.mTripState, Trip::kStateRouted);
    EXPECT_EQ(trip.mRoute, route);
}

// A denser run, 113 homes and 112 shops in a chequerboard of 15 x 15 blocks, in which each home
// must have its commute routed after a single pass.
TEST_F(TripsTest, ACityOfHomesAndShopsRoutesEveryCommuteInAPass)
{
    // Streets along every fourth row and column of 64 x 64 cells; in each
    // block between them a home, or every other block a shop.
    constexpr int kCells = 64;
    constexpr int kSpacing = 4;
    RestartInCity(kCells, kCells);
    // Has to follow the restart, because the grids take their size from the city as it is at the
    // time.
    GiveGrids();
    LayGrid(0, 0, kCells - 1, kCells - 1, kCar);
    // LayGrid covers all cells; this removes the blocks again and keeps rows and columns 0, 4, 8
    // and so on up to 60.
    for (int x = 0; x < kCells; ++x)
        for (int z = 0; z < kCells; ++z)
            if (x % kSpacing != 0 && z % kSpacing != 0)
                *mSimulator->GetPathNodeInfo(x, z) = cTraffic::PathNodeInfo();
    std::vector<cTrafficMapsLot*> homes;
    // Stops one block short, since the last one, cells 61 to 63, has no street on its far side.
    for (int bx = 0; bx + 1 < kCells / kSpacing; ++bx)
        for (int bz = 0; bz + 1 < kCells / kSpacing; ++bz)
        {
            const int x = bx * kSpacing + 2;
            const int z = bz * kSpacing + 2;
            cTrafficMapsLot& lot = mLots.Add({x - 1, z - 1, x + 1, z + 1});
            if ((bx + bz) % 2 == 0)
            {
                Trip commute;
                commute.mCount = 5;
                lot.mSource.mTrips = {commute};
                // Keeps pointers while more lots are added, so mLots must not move the lots it
                // already has.
                homes.push_back(&lot);
                continue;
            }
            // More than the 565 travellers of the whole city, so no shop can fill up and turn a
            // trip away.
            mSimulator->SetMaxTripCapacity(lot.mpHolder, 0, 1000);
            for (int cx = x - 1; cx <= x + 1; ++cx)
                for (int cz = z - 1; cz <= z + 1; ++cz)
                    mSimulator->mDestinationFlags[mSimulator->DestinationFlagIndex(cx, cz)] = 0x01;
            // Counts the shop once, although its kind is offered on all nine of its cells.
            ++mSimulator->mDestinationCounts[0];
        }

    RunTripStates();
    for (cTrafficMapsLot* home : homes)
    {
        const Trip& trip = home->mSource.mTrips.front();
        ASSERT_EQ(home->mSource.mTrips.size(), 1u);
        EXPECT_EQ(trip.mTripState, Trip::kStateRouted) << home->mCells.x1 << ", " << home->mCells.z1;
        EXPECT_GT(mLengths->GetCellValue(home->mCells.x1, home->mCells.z1), 0)
            << home->mCells.x1 << ", " << home->mCells.z1;
    }
    EXPECT_EQ(mSimulator->mTripsRouted[0], 5u * homes.size());
}

// Completes the home twice, first with a routed trip alone and then with a failed one beside it,
// without clearing the totals in between.
TEST_F(TripsTest, FailedTripsShowNoLengthAndCountAsLongAsTheLimit)
{
    Trip failed;
    failed.mCount = 3;
    failed.mTripState = Trip::kStateFailed;
    Trip routed = RoutedTrip(0, 1, 0);
    routed.mTripLength = 30.0f;
    // Two travel types used, so the one traveller is counted under each of them.
    routed.mTravelTypesUsed = 0x3;
    mHome->mSource.mTrips = {routed};
    mSimulator->CompleteTripSourceCalculations(&mHome->mSource);
    // The limit of 90 minutes corresponds to 255, so 30 minutes give 255 * 30 / 90 = 85.
    EXPECT_EQ(mLengths->GetCellValue(3, 3), 85) << "30 of 90 minutes";
    EXPECT_EQ(mSimulator->mWorkingTripCounts[0], 1u);
    EXPECT_EQ(mSimulator->mWorkingTripCounts[1], 1u);

    mHome->mSource.mTrips = {routed, failed};
    mSimulator->CompleteTripSourceCalculations(&mHome->mSource);
    EXPECT_EQ(mLengths->GetCellValue(3, 3), 0);
    // One traveller from the first call, then one routed and three failed from the second. Failed
    // travellers count as wanted but not as routed, which leaves 2 routed.
    EXPECT_EQ(mSimulator->mTripsWanted[0], 1u + 1u + 3u);
    EXPECT_EQ(mSimulator->mTripsRouted[0], 2u);
}
