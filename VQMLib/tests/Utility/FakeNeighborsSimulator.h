#pragma once
#include "HBFrame/Jaxell/tests/Uncounted.h"
#include "VQMLib/Properties/cKZPropertyHolder.h"
#include "VQMLib/tests/Utility/NullVQMNeighborsSimulator.h"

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
    uint8 GetVisitedThisCycle() const override { return 0; }
    void SetVisitedThisCycle(uint8) override {}
    uint8 GetIsActive() const override { return 1; }
    void SetIsActive(uint8) override {}

    int mType = 2;
    int mCellX = -1;
    int mCellZ = -1;
    cIVQMRegionalCity* mpCity = nullptr;
    cIVQMTrafficSource* mpSource = nullptr;
    cJXAutoRefCount<cKZPropertyHolder> mpHolder{new cKZPropertyHolder()};
};

// The test's connections, the cities they reach and the cities further on.
class cFakeNeighborsSimulator : public cUncounted<cNullVQMNeighborsSimulator>
{
public:
    bool Init() override { return true; }
    bool Shutdown() override { return true; }
    void GetAllConnections(std::list<cJXAutoRefCount<cIVQMNeighborConnection>>& connections) override
    {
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
        cities.assign(mCities.begin(), mCities.end());
        cities.insert(cities.end(), mFurtherCities.begin(), mFurtherCities.end());
    }

    std::list<cFakeNeighborConnection> mConnections;
    std::vector<cJXAutoRefCount<cIVQMRegionalCity>> mCities;
    std::vector<cJXAutoRefCount<cIVQMRegionalCity>> mFurtherCities;
};
