/*
 * Checks the trip records a connection carries, and how the simulator finds connections and the
 * cities they lead to. The trip tests make a connection by itself, fill its list through the
 * reference from GetTripDataList and run MirrorArrivals or UpdateTrafficVolume on it. The others
 * use the fixture's home city, add neighbours around it and have the simulator create connections
 * at cells just outside its edge.
 */
#include "VQMSim/tests/Neighbors/NeighborsFixture.h"

#include <vector>

namespace
{
using Connection = cVQMNeighborConnection;

cVQMTripData Trips(uint32 count, uint8 kind, uint8 travelType, uint8 state)
{
    cVQMTripData trip;
    trip.mCount = count;
    trip.mDestinationKind = kind;
    trip.mTravelStrategy = travelType;
    trip.mTripState = state;
    return trip;
}

// The neighbour's arrivals of a destination kind, per travel type.
cJXAutoRefCount<cKZPropertyHolder> Arrivals(uint32 kind, std::vector<uint32> perTravelType)
{
    cJXAutoRefCount<cKZPropertyHolder> holder(new cKZPropertyHolder());
    // The kind is added to the base property number, so each kind has an array of its own, indexed
    // by travel type: Arrivals(1, {0, 0, 7}) says that 7 trips of kind 1 came by type 2.
    cKZPropertyHelp::SetPropertyValue(holder, Connection::kPropArrivalsByTravelType + kind, perTravelType);
    return holder;
}

std::vector<uint32> Counts(const std::list<cVQMTripData>& trips)
{
    std::vector<uint32> counts;
    for (const cVQMTripData& trip : trips)
        counts.push_back(trip.mCount);
    return counts;
}
} // namespace

TEST(NeighborConnectionTrips, SurplusTripsLeaveTheFailedOnesFirstThenTheFirstInTheList)
{
    cJXAutoRefCount<Connection> connection(new Connection(2, -1, 5, 9, 10));
    std::list<cVQMTripData>& trips = connection->GetTripDataList();
    trips = {Trips(4, 1, 2, cVQMTripData::kStateRouted), Trips(2, 1, 2, cVQMTripData::kStateFailed),
             Trips(4, 1, 2, cVQMTripData::kStateRouted), Trips(6, 0, 2, cVQMTripData::kStateRouted)};
    // Ten trips of kind 1 by travel type 2 against seven that arrived.
    connection->MirrorArrivals(Arrivals(1, {0, 0, 7}));
    // The records of kind 1 hold 4 + 2 + 4 = 10, three too many. The failed record of 2 goes
    // whole, then 1 comes off the first routed record, which leaves 3 and 4.
    EXPECT_EQ(Counts(trips), (std::vector<uint32>{3, 4}));
    EXPECT_EQ(connection->CountTrips()[1][2], 7u);
    // Kind 0 had no arrivals at all: its trips go.
    EXPECT_EQ(connection->CountTrips()[0][2], 0u);
}

TEST(NeighborConnectionTrips, MissingTripsJoinAFailedRecordOrStartANewOneOfAtMost65535)
{
    cJXAutoRefCount<Connection> connection(new Connection(2, -1, 5, 9, 10));
    std::list<cVQMTripData>& trips = connection->GetTripDataList();
    trips = {Trips(3, 2, 4, cVQMTripData::kStateRouted), Trips(1, 2, 4, cVQMTripData::kStateFailed)};
    // Twelve more trips than travel now join the failed record, and a count
    // past 16 bits stops at 65535 instead of wrapping to 4464.
    cJXAutoRefCount<cKZPropertyHolder> arrivals = Arrivals(2, {0, 0, 0, 0, 16, 70000});
    connection->MirrorArrivals(arrivals);
    ASSERT_EQ(trips.size(), 3u);
    // For type 4 the list held 3 + 1 against 16 arrivals, so the failed record grows from 1 to 13
    // and the routed 3 stays. Type 5 had no record, so one is appended at the end.
    EXPECT_EQ(Counts(trips), (std::vector<uint32>{3, 13, 65535}));
    const cVQMTripData& added = trips.back();
    // Kind and type come from the place of the count in the arrivals: property offset 2, array
    // index 5.
    EXPECT_EQ(added.mDestinationKind, 2);
    EXPECT_EQ(added.mTravelStrategy, 5);
    EXPECT_EQ(added.mFlags, cVQMTripData::kFlagFixedStartTravelType);
    EXPECT_EQ(added.mTripState, cVQMTripData::kStateNeedsFullSearch);
}

TEST(NeighborConnectionTrips, WithoutACounterpartTheTripsGoAtTheNextUpdateOnly)
{
    cJXAutoRefCount<Connection> connection(new Connection(2, -1, 5, 9, 10));
    connection->GetTripDataList() = {Trips(3, 0, 0, cVQMTripData::kStateRouted)};
    // No city has been given to this connection. The first update empties the list, while the
    // second leaves the refilled list alone, so the clearing happens once and not at each update.
    connection->UpdateTrafficVolume();
    EXPECT_TRUE(connection->GetTripDataList().empty());
    connection->GetTripDataList() = {Trips(3, 0, 0, cVQMTripData::kStateRouted)};
    connection->UpdateTrafficVolume();
    EXPECT_EQ(connection->GetTripDataList().size(), 1u);
}

TEST_F(NeighborsTest, AConnectionKnowsItsInnerCellAndTheCityBeyondIt)
{
    cTestRegionalCity* west = AddCity(9, 10, 1, 1, 3);
    mSimulator->CreateConnection(cVQMNeighborsSimulator::kRoad, -1, 5, false);
    cIVQMNeighborConnection* connection = mSimulator->FindConnection(cVQMNeighborsSimulator::kRoad, -1, 5);
    ASSERT_NE(connection, nullptr);
    EXPECT_EQ(connection->GetCityOnOtherSideOfConnection(), west);
    // Neither result is 9, so a call that left x or z untouched would fail here. The connection
    // sits at -1, 5, and its inner cell is the next one inside the edge.
    int x = 9, z = 9;
    EXPECT_TRUE(connection->GetConnectionInnerCell(x, z));
    EXPECT_EQ(x, 0);
    EXPECT_EQ(z, 5);
    EXPECT_EQ(connection->AsTrafficSource()->GetSourceCells().x1, -1);
    // The city moved two tiles south in the region: the repair follows.
    mHome->mZ = 12;
    // Moving mHome does not by itself change the connection, whose region cells are worked out
    // again here. The cell beyond the west edge becomes 9, 12, while the west city still lies at
    // 9, 10, so no city is found on the other side.
    connection->Repair(mHome);
    int regionX = 0, regionZ = 0;
    connection->GetRegionCellOnOtherSideOfConnection(regionX, regionZ);
    EXPECT_EQ(regionX, 9);
    EXPECT_EQ(regionZ, 12);
    EXPECT_EQ(connection->GetCityOnOtherSideOfConnection(), nullptr);
    // Visited and inactive are bits of their own.
    connection->SetIsActive(0);
    connection->SetVisitedThisCycle(1);
    EXPECT_EQ(connection->GetIsActive(), 0);
    EXPECT_EQ(connection->GetVisitedThisCycle(), 1);
    connection->SetIsActive(1);
    EXPECT_EQ(connection->GetVisitedThisCycle(), 1);
}

TEST_F(NeighborsTest, TravelConnectionsNameTheirCitiesOnceAndEstablishedOnesUnlessAsked)
{
    cTestRegionalCity* west = AddCity(9, 10, 1, 1, 3);
    cTestRegionalCity* north = AddCity(10, 9, 1, 1, 0);
    AddCity(12, 10, 1, 1, 4); // east, with no connection
    for (int z : {5, 6})
        mSimulator->CreateConnection(cVQMNeighborsSimulator::kRoad, -1, z, false);
    mSimulator->CreateConnection(cVQMNeighborsSimulator::kPowerLine, -1, 7, false);
    mSimulator->CreateConnection(cVQMNeighborsSimulator::kRail, 3, -1, false);
    cIVQMNeighborsSimulator::tCityList cities;
    // West is listed once despite its two roads. North, added with 0 as its last argument, is let
    // in by the true flag and left out by false.
    mSimulator->GetConnectedCities(cities, true);
    EXPECT_EQ(cities, (cIVQMNeighborsSimulator::tCityList{west, north}));
    mSimulator->GetConnectedCities(cities, false);
    EXPECT_EQ(cities, (cIVQMNeighborsSimulator::tCityList{west}));
    mSimulator->GetAllConnectedCities(cities, true);
    EXPECT_EQ(cities.size(), 2u);
    // Adjacency needs no connection, so east counts here: all three cities with true, and two with
    // false, which drops north.
    mSimulator->GetAdjacentCities(cities, false);
    EXPECT_EQ(cities.size(), 2u);
    mSimulator->GetAdjacentCities(cities, true);
    EXPECT_EQ(cities.size(), 3u);
    cIVQMNeighborsSimulator::tConnectionList connections;
    mSimulator->GetConnectionsToCity(west, connections);
    EXPECT_EQ(connections.size(), 3u);
    mSimulator->GetConnectionsOfTypeToCity(cVQMNeighborsSimulator::kRoad, west, connections);
    EXPECT_EQ(connections.size(), 2u);
    // With the front road marked as visited, the search has to pass over it and return the other
    // one, the last in the list of two.
    connections.front()->SetVisitedThisCycle(1);
    EXPECT_EQ(mSimulator->FindUnvisitedConnection(cVQMNeighborsSimulator::kRoad, west), connections.back());
}

TEST_F(NeighborsTest, AConnectionMadeOrTakenAwayAtTheEdgeIsToldToTheCityBeyondIt)
{
    cTestRegionalCity* west = AddCity(9, 10, 1, 1, 3);
    mSimulator->CreateConnection(cVQMNeighborsSimulator::kRoad, -1, 5, false);
    cIVQMNeighborConnection* connection = mSimulator->FindConnection(cVQMNeighborsSimulator::kRoad, -1, 5);
    ASSERT_EQ(west->mChanges.size(), 1u);
    EXPECT_EQ(west->mChanges[0], std::make_pair(connection, true));
    // Beyond the north edge lies no city: nobody to tell.
    mSimulator->CreateConnection(cVQMNeighborsSimulator::kRoad, 3, -1, false);
    mSimulator->DeleteConnection(cVQMNeighborsSimulator::kRoad, -1, 5);
    // The road at the north edge added no entry for west, so the deletion's entry is the second,
    // with false for a connection taken away.
    ASSERT_EQ(west->mChanges.size(), 2u);
    EXPECT_FALSE(west->mChanges[1].second);
}
