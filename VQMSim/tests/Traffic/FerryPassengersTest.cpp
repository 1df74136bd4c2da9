#include "VQMSim/tests/Traffic/TripsFixture.h"

#include <vector>

// Two linked terminals on the trips' street: T boards at (4, 2) and lands at
// (5, 1), U boards at (9, 1) and lands at (9, 2); T also sails to a ferry
// connection at (-1, 5), whose inner cell is (0, 5). Only the ferry earns
// fares here, so the transit income is what the crossings paid.
class FerryPassengersTest : public TripsTest
{
protected:
    using Finder = cIVQMPathFinder;
    using cTraffic = cVQMTrafficSimulator;
    static constexpr float kFerryFare = 0.25f;
    static constexpr uint32 kTravellers = 4;
    // Home to (4, 2), the ferry to U's landing, then west to (6, 2) at work.
    static inline const std::vector<uint8> kCrossingRoute = {1,    3, 2, 0x41, 1, 0x02,
                                                             0x81, 9, 2, 0x41, 3, 0x00};
    // Home to (4, 2), then the ferry out to the connection's inner cell.
    static inline const std::vector<uint8> kOutRoute = {1, 3, 2, 0x41, 1, 0x02, 0x81, 0, 5};

    void SetUp() override
    {
        TripsTest::SetUp();
        LayStreet();
        ForgetReplays();
        mSimulator->mTuning.mfIncomePerCell[kCar] = 0.0f;
        mSimulator->mTuning.mfFerryFare = kFerryFare;
        cTraffic::FerryTerminal& t = mSimulator->mFerryTerminals.emplace_back(Terminal(4, 2, 5, 1));
        cTraffic::FerryTerminal& u = mSimulator->mFerryTerminals.emplace_back(Terminal(9, 1, 9, 2));
        t.mTerminalLinks.emplace_back().mKey = cTraffic::CellKey(9, 1);
        u.mTerminalLinks.emplace_back().mKey = cTraffic::CellKey(4, 2);
        // A link elsewhere first: the one whose cell matches is counted.
        AddConnectionLink(t, 9);
        AddConnectionLink(t, 5);
        mSimulator->mFerryDepartureIndex = {{cTraffic::CellKey(4, 2), 0}, {cTraffic::CellKey(9, 1), 1}};
        mSimulator->mFerryArrivalIndex = {{cTraffic::CellKey(5, 1), 0}, {cTraffic::CellKey(9, 2), 1}};
    }
    static cTraffic::FerryTerminal Terminal(uint8 departureX, uint8 departureZ, uint8 arrivalX,
                                            uint8 arrivalZ)
    {
        cTraffic::FerryTerminal terminal;
        terminal.mDepartureX = departureX;
        terminal.mDepartureZ = departureZ;
        terminal.mArrivalX = arrivalX;
        terminal.mArrivalZ = arrivalZ;
        return terminal;
    }
    // A link to the connection on the west edge in row z.
    static void AddConnectionLink(cTraffic::FerryTerminal& terminal, int16 z)
    {
        cTraffic::FerryNeighborConnectionLink& link = terminal.mConnectionLinks.emplace_back();
        link.mConnectionX = -1;
        link.mConnectionZ = link.mInnerZ = z;
        link.mInnerX = 0;
    }
    cTraffic::FerryTerminal& T() { return mSimulator->mFerryTerminals.front(); }
    cTraffic::FerryTerminal& U() { return mSimulator->mFerryTerminals.back(); }
    cTraffic::FerryNeighborConnectionLink& Connection() { return T().mConnectionLinks.back(); }

    // Every passenger count the terminals keep, in one list: T's and U's
    // passengers, T to U out and back, U to T out and back, the connection
    // link out and back, the other connection link out and back.
    std::vector<uint32> Counts()
    {
        const cTraffic::FerryTerminalLink& tu = T().mTerminalLinks.front();
        const cTraffic::FerryTerminalLink& ut = U().mTerminalLinks.front();
        const cTraffic::FerryNeighborConnectionLink& other = T().mConnectionLinks.front();
        return {T().mCurrentPassengers,        U().mCurrentPassengers,
                tu.mCurrentOutbound,           tu.mCurrentReturn,
                ut.mCurrentOutbound,           ut.mCurrentReturn,
                Connection().mCurrentOutbound, Connection().mCurrentReturn,
                other.mCurrentOutbound,        other.mCurrentReturn};
    }
    void ForgetPassengers()
    {
        ForgetReplays();
        for (cTraffic::FerryTerminal& terminal : mSimulator->mFerryTerminals)
        {
            terminal.mCurrentPassengers = 0;
            for (cTraffic::FerryTerminalLink& link : terminal.mTerminalLinks)
                link.mCurrentOutbound = link.mCurrentReturn = 0;
            for (cTraffic::FerryNeighborConnectionLink& link : terminal.mConnectionLinks)
                link.mCurrentOutbound = link.mCurrentReturn = 0;
        }
    }
    void Replay(std::vector<uint8> route, VQMRect<int> origin, int16 destX, int16 destZ,
                Finder::TrafficApplicationStyle style)
    {
        mSimulator->ApplyRoute(route, kTravellers, origin, destX, destZ, style, 0);
    }
};

TEST_F(FerryPassengersTest, ACrossingCountsOnTheLinksByStyleAndPaysTheFare)
{
    struct Case
    {
        const char* name;
        const std::vector<uint8>* route;
        VQMRect<int> origin;
        int16 destX, destZ;
        Finder::TrafficApplicationStyle style;
        std::vector<uint32> counts;
    };
    const VQMRect<int> home{3, 3, 3, 3};
    const VQMRect<int> connection{-1, 5, -1, 5};
    const Case cases[] = {
        {"to U on the way out",
         &kCrossingRoute,
         home,
         6,
         3,
         Finder::kTrafficOneWay,
         {4, 0, 4, 0, 0, 0, 0, 0, 0, 0}},
        {"to U on the way back",
         &kCrossingRoute,
         home,
         6,
         3,
         Finder::kTrafficOneWaySecondPlane,
         {4, 0, 0, 4, 0, 0, 0, 0, 0, 0}},
        {"to U both ways: U's link back counts the return",
         &kCrossingRoute,
         home,
         6,
         3,
         Finder::kTrafficRoundTrip,
         {8, 0, 4, 0, 0, 4, 0, 0, 0, 0}},
        {"to the neighbour on the way out",
         &kOutRoute,
         home,
         -1,
         5,
         Finder::kTrafficOneWay,
         {4, 0, 0, 0, 0, 0, 4, 0, 0, 0}},
        {"to the neighbour on the way back",
         &kOutRoute,
         home,
         -1,
         5,
         Finder::kTrafficOneWaySecondPlane,
         {4, 0, 0, 0, 0, 0, 0, 4, 0, 0}},
        {"to the neighbour both ways",
         &kOutRoute,
         home,
         -1,
         5,
         Finder::kTrafficRoundTrip,
         {8, 0, 0, 0, 0, 0, 4, 4, 0, 0}},
        // Landed at T from the connection: the route begins on T's landing.
        {"in from the neighbour",
         nullptr,
         connection,
         6,
         3,
         Finder::kTrafficOneWay,
         {0, 0, 0, 0, 0, 0, 4, 0, 0, 0}},
        {"in from the neighbour, both ways",
         nullptr,
         connection,
         6,
         3,
         Finder::kTrafficRoundTrip,
         {0, 0, 0, 0, 0, 0, 4, 4, 0, 0}},
    };
    const std::vector<uint8> inRoute = {1, 5, 1, 0x41, 1, 0x03};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        ForgetPassengers();
        Replay(c.route ? *c.route : inRoute, c.origin, c.destX, c.destZ, c.style);
        EXPECT_EQ(Counts(), c.counts);
        EXPECT_DOUBLE_EQ(mSimulator->mTransitIncome, kTravellers * kFerryFare) << "once, whatever the style";
    }
}

TEST_F(FerryPassengersTest, ACrossingReplaysOnToItsDestination)
{
    Replay(kCrossingRoute, {3, 3, 3, 3}, 6, 3, Finder::kTrafficOneWay);
    EXPECT_EQ(Density(4, 2, false, 0, 2), kTravellers) << "boarding";
    EXPECT_EQ(Density(6, 2, false, 2, 3), kTravellers) << "the last cell, left into the work place";
    EXPECT_EQ(UsedAtWork(0), kTravellers);
}

TEST_F(FerryPassengersTest, RoutesThatTakeNoFerryCountNothing)
{
    struct Case
    {
        const char* name;
        std::vector<uint8> route;
        VQMRect<int> origin;
    };
    const VQMRect<int> home{3, 3, 3, 3};
    const Case cases[] = {
        {"along the street through T's boarding cell", kEastRoute, home},
        {"an unflagged jump from T", {1, 3, 2, 0x41, 1, 0x02, 0x01, 9, 2, 0x41, 3, 0x00}, home},
        {"a flagged jump from a cell that is no terminal", {1, 3, 2, 0x81, 9, 2, 0x41, 3, 0x00}, home},
        // The origin's first corner is the connection cell, but the route
        // leaves the origin through its side.
        {"beginning on T's landing beside the origin", {1, 5, 1, 0x41, 1, 0x03}, {-1, 5, 4, 5}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        ForgetPassengers();
        Replay(c.route, c.origin, 6, 3, Finder::kTrafficRoundTrip);
        EXPECT_EQ(Counts(), std::vector<uint32>(10, 0));
        EXPECT_EQ(mSimulator->mTransitIncome, 0.0);
    }
}

TEST_F(FerryPassengersTest, CellsTheIndexesNoLongerHoldFindNoTerminal)
{
    // A loaded city's index may name a place past the terminal list.
    mSimulator->mFerryDepartureIndex[cTraffic::CellKey(4, 2)] = 5;
    mSimulator->mFerryArrivalIndex[cTraffic::CellKey(5, 1)] = 9;
    Replay(kCrossingRoute, {3, 3, 3, 3}, 6, 3, Finder::kTrafficRoundTrip);
    Replay({1, 5, 1, 0x41, 1, 0x03}, {-1, 5, -1, 5}, 6, 3, Finder::kTrafficOneWay);
    EXPECT_EQ(Counts(), std::vector<uint32>(10, 0));
    EXPECT_EQ(mSimulator->mTransitIncome, 0.0);
}

TEST_F(FerryPassengersTest, BusyCountsStopAtTheirMost)
{
    T().mCurrentPassengers = 65534;
    T().mTerminalLinks.front().mCurrentOutbound = 65533;
    U().mTerminalLinks.front().mCurrentReturn = 65532;
    Replay(kCrossingRoute, {3, 3, 3, 3}, 6, 3, Finder::kTrafficRoundTrip);
    EXPECT_EQ(T().mCurrentPassengers, 65535);
    EXPECT_EQ(T().mTerminalLinks.front().mCurrentOutbound, 65535);
    EXPECT_EQ(U().mTerminalLinks.front().mCurrentReturn, 65535);
}
