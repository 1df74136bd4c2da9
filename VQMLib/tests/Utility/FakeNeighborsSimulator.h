/*
 * Plays the neighbour side of a region from lists that a test fills, directly or through
 * AddNeighborWithDeal. The queries walk those lists in order, filter by type, cell, city or
 * visited mark, and hand out pointers to the listed objects themselves, so a change made through a
 * result shows up in the next query. Connections and deals refer to their cities by plain pointer,
 * while the simulator keeps counted references to the cities it creates.
 */
#pragma once
#include "HBFrame/Jaxell/tests/Uncounted.h"
#include "VQMLib/Properties/cKZPropertyHolder.h"
#include "VQMLib/tests/Utility/FakeNeighborDeal.h"
#include "VQMLib/tests/Utility/NullVQMNeighborsSimulator.h"
#include "VQMLib/tests/Utility/TestRegionalCity.h"

#include <list>
#include <vector>

// A connection that is only a holder of trip capacities and arrivals, of the
// type, at the outside cell and to the city the test gives it.
class cFakeNeighborConnection : public cUncounted<cIVQMNeighborConnection>
{
public:
    cFakeNeighborConnection() = default;
    cFakeNeighborConnection(int type, cIVQMRegionalCity* city) : mType(type), mpCity(city) {}
    cIKZPropertyHolder* AsIKZPropertyHolder() override { return mpHolder; }
    // Null unless the test sets mpSource, whereas the property holder is there from the start.
    cIVQMTrafficSource* AsTrafficSource() override { return mpSource; }
    int GetType() const override { return mType; }
    void GetConnectionCell(int& x, int& z) const override
    {
        x = mCellX;
        z = mCellZ;
    }
    bool GetConnectionInnerCell(int&, int&) const override { return false; }
    void GetRegionCellOnOtherSideOfConnection(int& x, int& z) const override { x = z = 0; }
    cIVQMRegionalCity* GetCityOnOtherSideOfConnection() const override { return mpCity; }
    void Repair(cIVQMRegionalCity*) override {}
    uint8 GetVisitedThisCycle() const override { return mVisited; }
    // Just stores the mark. Nothing here clears it, so the code under test or the test has to do
    // so between cycles.
    void SetVisitedThisCycle(uint8 visited) override { mVisited = visited; }
    uint8 GetIsActive() const override { return mActive; }
    void SetIsActive(uint8 active) override { mActive = active; }

    int mType = 2;
    // The default cell (-1, -1) lies outside the city. A test that looks a connection up by cell
    // sets these first.
    int mCellX = -1;
    int mCellZ = -1;
    cIVQMRegionalCity* mpCity = nullptr;
    uint8 mVisited = 0;
    uint8 mActive = 1;
    // The neighbour's side of the connection, when the test gives one.
    cIVQMNeighborConnection* mpOtherSide = nullptr;
    cIVQMTrafficSource* mpSource = nullptr;
    // Each connection constructed from a type and city or by default gets a holder of its own, so
    // capacities written to one do not appear in another.
    cJXAutoRefCount<cKZPropertyHolder> mpHolder{new cKZPropertyHolder()};
};

// The test's connections, the cities they reach and the cities further on,
// and the deals with them.
class cFakeNeighborsSimulator : public cUncounted<cNullVQMNeighborsSimulator>
{
public:
    bool Init() override { return true; }
    bool Shutdown() override { return true; }
    void GetAllConnections(std::list<cJXAutoRefCount<cIVQMNeighborConnection>>& connections) override
    {
        // The caller's list is emptied first, so it ends up with just this query's results.
        connections.clear();
        for (cFakeNeighborConnection& connection : mConnections)
            connections.emplace_back(&connection);
    }
    void GetConnectionsOfType(int kind,
                              std::list<cJXAutoRefCount<cIVQMNeighborConnection>>& connections) override
    {
        connections.clear();
        for (cFakeNeighborConnection& connection : mConnections)
            if (connection.mType == kind)
                connections.emplace_back(&connection);
    }
    // With several matches the first in the list wins. The cell must match exactly, including a -1
    // for a coordinate outside the city.
    cIVQMNeighborConnection* FindConnection(int kind, int x, int z) override
    {
        for (cFakeNeighborConnection& connection : mConnections)
            if (connection.mType == kind && connection.mCellX == x && connection.mCellZ == z)
                return &connection;
        return nullptr;
    }
    void GetConnectedCities(std::list<cJXAutoRefCount<cIVQMRegionalCity>>& cities, bool) override
    {
        cities.assign(mCities.begin(), mCities.end());
    }
    void GetAllConnectedCities(std::list<cJXAutoRefCount<cIVQMRegionalCity>>& cities, bool) override
    {
        // Near cities come first and further ones after them. A city put in both lists is returned
        // twice, as duplicates are not removed.
        cities.assign(mCities.begin(), mCities.end());
        cities.insert(cities.end(), mFurtherCities.begin(), mFurtherCities.end());
    }

    void GetConnectionsOfTypeToCity(int kind, cIVQMRegionalCity* city, tConnectionList& connections) override
    {
        connections.clear();
        for (cFakeNeighborConnection& connection : mConnections)
            if (connection.mType == kind && connection.mpCity == city)
                connections.emplace_back(&connection);
    }
    cIVQMNeighborConnection* FindUnvisitedConnection(int kind, cIVQMRegionalCity* city) override
    {
        // The mark is read but not set. A caller that does not mark the connection it got will be
        // given the same one again.
        for (cFakeNeighborConnection& connection : mConnections)
            if (connection.mType == kind && connection.mpCity == city && !connection.mVisited)
                return &connection;
        return nullptr;
    }
    cIVQMNeighborConnection* FindConnectionOnOtherSide(cIVQMNeighborConnection* connection) override
    {
        // Comparing addresses finds the fake behind the interface pointer without a cast. A
        // connection that is not in mConnections gives null, as does one with no other side, so
        // asking from the neighbour's side does not lead back.
        for (cFakeNeighborConnection& own : mConnections)
            if (&own == connection)
                return own.mpOtherSide;
        return nullptr;
    }
    void FindDeals(uint32 type, tDealList& deals) override
    {
        deals.clear();
        for (cFakeNeighborDeal& deal : mDeals)
            if (deal.mType == type)
                deals.emplace_back(&deal);
    }
    // Counts the calls so that a test can check whether a change to the deals was reported.
    void MarkDealsDirty() override { ++mnDirtyMarks; }

    // A new neighbour beyond the west edge with a deal, and a connection of
    // the type to it that reaches cell (0, z), active on the neighbour's
    // side.
    cFakeNeighborDeal& AddNeighborWithDeal(uint32 dealType, int32 amount, int connectionType, int z)
    {
        cJXAutoRefCount<cIVQMRegionalCity> city(new cTestRegionalCity());
        // Keeps the new city alive after the local pointer is gone, since the connections and the
        // deal do not count references.
        mDealCities.push_back(city);
        cFakeNeighborConnection& other = mOtherSides.emplace_back(connectionType, city);
        // The neighbour's side goes into mOtherSides and not here, so the queries return one
        // connection per call. The city is not added to mCities either, so GetConnectedCities does
        // not list it.
        cFakeNeighborConnection& own = mConnections.emplace_back(connectionType, city);
        // The x stays at its default of -1, so with z 5 the connection cell is (-1, 5), one step
        // west of cell (0, 5).
        own.mCellZ = z;
        own.mpOtherSide = &other;
        // The reference stays good when more neighbours are added, because a std::list does not
        // move its elements.
        return mDeals.emplace_back(dealType, amount, city);
    }

    // A list and not a vector, since pointers to the elements are handed out and must survive
    // later additions.
    std::list<cFakeNeighborConnection> mConnections;
    std::list<cFakeNeighborDeal> mDeals;
    // The neighbours' sides of the connections to them.
    std::list<cFakeNeighborConnection> mOtherSides;
    int mnDirtyMarks = 0;
    std::vector<cJXAutoRefCount<cIVQMRegionalCity>> mDealCities;
    std::vector<cJXAutoRefCount<cIVQMRegionalCity>> mCities;
    // Cities reached beyond the direct neighbours. They appear in GetAllConnectedCities but not in
    // GetConnectedCities.
    std::vector<cJXAutoRefCount<cIVQMRegionalCity>> mFurtherCities;
};
