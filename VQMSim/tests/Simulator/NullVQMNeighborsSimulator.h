/*
 * Requests to connect are refused, and the calls that create or delete connections do nothing, so
 * no order of calls changes a later answer. Lookups give false or null and the deal totals are
 * zero. The list queries empty what they are given.
 */
#pragma once
#include "VQM000App/City/cIVQMRegionalCity.h"
#include "VQMSim/Simulator/cIVQMNeighborConnection.h"
#include "VQMSim/Simulator/cIVQMNeighborsSimulator.h"

// A neighbours simulator with no connections and no deals.
class cNullVQMNeighborsSimulator : public cIVQMNeighborsSimulator
{
public:
    bool RequestCreateConnection(int, int, int, bool) override { return false; }
    void CreateConnection(int, int, int, bool) override {}
    void DeleteConnection(int, int, int) override {}
    bool HasConnection(int, int, int) override { return false; }
    cIVQMRegionalCity* FindCityOnOtherSideOfConnection(int, int) override { return nullptr; }
    void GetAllConnections(std::list<cJXAutoRefCount<cIVQMNeighborConnection>>& connections) override
    {
        // Clearing drops references the caller's list already held, so a list reused between
        // queries does not show old entries. The three city queries below do the same, whatever
        // their flag.
        connections.clear();
    }
    void GetAdjacentCities(std::list<cJXAutoRefCount<cIVQMRegionalCity>>& cities, bool) override
    {
        cities.clear();
    }
    void GetConnectedCities(std::list<cJXAutoRefCount<cIVQMRegionalCity>>& cities, bool) override
    {
        cities.clear();
    }
    void GetAllConnectedCities(std::list<cJXAutoRefCount<cIVQMRegionalCity>>& cities, bool) override
    {
        cities.clear();
    }
    int64 GetTotalMonthlyNeighborDealIncome() override { return 0; }
    int64 GetTotalMonthlyNeighborDealExpense() override { return 0; }
    void DeleteOccupantConnection(cIVQMOccupant*) override {}
};
