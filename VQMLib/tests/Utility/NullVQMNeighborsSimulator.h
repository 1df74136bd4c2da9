/*
 * Represents a city with no neighbour links: searches give null, connection, city and deal lists
 * come back empty, and money amounts are zero. Requests to create or add something are refused or
 * ignored, so the lists stay empty whatever was called before. A test overrides the few searches
 * whose results it needs.
 */
#pragma once
#include "VQM000App/City/cIVQMRegionalCity.h"
#include "VQMSim/Neighbors/cIVQMNeighborConnection.h"
#include "VQMSim/Neighbors/cIVQMNeighborDeal.h"
#include "VQMSim/Neighbors/cIVQMNeighborsSimulator.h"

// A neighbours simulator with no connections and no deals.
class cNullVQMNeighborsSimulator : public cIVQMNeighborsSimulator
{
public:
    // False agrees with CreateConnection below, which makes nothing, so HasConnection stays false
    // after either call.
    bool RequestCreateConnection(int, int, int, bool) override { return false; }
    void CreateConnection(int, int, int, bool) override {}
    void DeleteConnection(int, int, int) override {}
    void DeleteOccupantConnection(cIVQMOccupant*) override {}
    void DeleteAllConnectionsOfType(int) override {}
    bool HasConnection(int, int, int) override { return false; }
    cIVQMNeighborConnection* FindConnection(int, int, int) override { return nullptr; }
    cIVQMRegionalCity* FindCityOnOtherSideOfConnection(int, int) override { return nullptr; }
    cIVQMNeighborConnection* FindConnectionOnOtherSide(int, int, int) override { return nullptr; }
    cIVQMNeighborConnection* FindConnectionOnOtherSide(cIVQMNeighborConnection*) override { return nullptr; }
    // Null on the first call ends a walk that keeps asking for the next unvisited connection.
    cIVQMNeighborConnection* FindUnvisitedConnection(int, cIVQMRegionalCity*) override { return nullptr; }
    // Clearing matters because callers may reuse a list; without it, connections from an earlier
    // query would look like results of this one. The other list queries in this class do the same.
    void GetAllConnections(tConnectionList& connections) override { connections.clear(); }
    void GetConnectionsOfType(int, tConnectionList& connections) override { connections.clear(); }
    void GetConnectionsOfTypeToCity(int, cIVQMRegionalCity*, tConnectionList& connections) override
    {
        connections.clear();
    }
    void GetConnectionsToCity(cIVQMRegionalCity*, tConnectionList& connections) override
    {
        connections.clear();
    }
    // The flag makes no difference, since there are no cities to choose from.
    void GetAdjacentCities(tCityList& cities, bool) override { cities.clear(); }
    void GetConnectedCities(tCityList& cities, bool) override { cities.clear(); }
    void GetAllConnectedCities(tCityList& cities, bool) override { cities.clear(); }
    cIVQMNeighborConnection* FindConnectionSuitableForDeal(uint32, cIVQMRegionalCity*) override
    {
        return nullptr;
    }
    // The deal pointer is not written, so it holds the caller's old value after this refusal.
    bool ProposeDeal(uint32, cIVQMRegionalCity*, cIVQMNeighborDeal*&) override { return false; }
    // Succeeds with an empty list, unlike ProposeDeal, which refuses; a caller that goes on to
    // walk the proposals has none to handle.
    bool ProposeDeals(tDealList& deals, bool) override
    {
        deals.clear();
        return true;
    }
    // Refuses the deal and keeps no pointer to it, so FindDeals does not return it later.
    bool AddDeal(cIVQMNeighborDeal*) override { return false; }
    void SetUIDisableFlag(bool) override {}
    void FindDealsAll(tDealList& deals) override { deals.clear(); }
    void FindDeals(uint32, tDealList& deals) override { deals.clear(); }
    void FindDeals(uint32, cIVQMRegionalCity*, tDealList& deals) override { deals.clear(); }
    void MarkDealsDirty() override {}
    int64 GetTotalMonthlyNeighborDealIncome() override { return 0; }
    int64 GetTotalMonthlyNeighborDealExpense() override { return 0; }
    void UpdateCommodityStats(cIVQMCity*) override {}
    // The cost is zero whatever the amount, so a test of prices or budgets must override it.
    double GetDealCost(uint32, double, cIVQMRegionalCity*) override { return 0.0; }
    double GetDealMaxAmount(uint32, cIVQMRegionalCity*) override { return 0.0; }
    cIKZResExemplar* GetTuningExemplar() override { return nullptr; }
};
