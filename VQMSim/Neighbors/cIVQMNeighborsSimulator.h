#pragma once
#include "HBFrame/Jaxell/Objects/cIHBUnknown.h"
#include "HBFrame/Jaxell/Objects/cJXAutoRefCount.h"
#include "VQM000App/City/cIVQMRegionalCity.h"
#include "VQMSim/Neighbors/cIVQMNeighborDeal.h"

#include <list>

class cIKZResExemplar;
class cIVQMCity;
class cIVQMNeighborConnection;
class cIVQMOccupant;

// The city's neighbour connections simulator: the connections of networks
// that leave the city over its edge, the ferry connections and the deals
// with the neighbouring cities.
class cIVQMNeighborsSimulator : public cIHBUnknown
{
public:
    static constexpr uint32 kIID = 0x0773FEF0;

    // Connection types (the network tool maps network types to them).
    enum ConnectionType : int
    {
        kNoConnection = 0,
        kRail = 1,
        kRoad = 2,
        kHighway = 3,
        kPowerLine = 4,
        kPipe = 5,
        kSubway = 6,
        kLightRail = 7,
        kAvenue = 8,
        kFerry = 9,
        kDirtRoad = 10,
        kMonorail = 11,
        kGroundHighway = 12,
        kConnectionTypeCount = 13,
    };
    using tConnectionList = std::list<cJXAutoRefCount<cIVQMNeighborConnection>>;
    using tCityList = std::list<cJXAutoRefCount<cIVQMRegionalCity>>;
    using tDealList = cIVQMRegionalCity::tDealList;

    // The city's two phases, after creating and before releasing it.
    virtual bool Init() = 0;
    virtual bool Shutdown() = 0;

    // Asks the player whether a network may connect to the neighbour at
    // edge cell (x, z); false at once when that connection exists.
    virtual bool RequestCreateConnection(int kind, int x, int z, bool marker) = 0;

    // Connections to the neighbouring cities at edge cell (x, z), one per
    // kind (9 is water). Creating one where it exists does nothing; reversed
    // turns the marker prop round.
    virtual void CreateConnection(int kind, int x, int z, bool reversed) = 0;
    virtual void DeleteConnection(int kind, int x, int z) = 0;
    // Forgets the neighbour connections that run through the occupant at
    // the city's edge.
    virtual void DeleteOccupantConnection(cIVQMOccupant* piece) = 0;
    virtual void DeleteAllConnectionsOfType(int kind) = 0;
    virtual bool HasConnection(int kind, int x, int z) = 0;
    // The first connection of the kind at the cell; no reference added.
    virtual cIVQMNeighborConnection* FindConnection(int kind, int x, int z) = 0;
    // The region's city beyond edge cell (x, z), no reference added; null
    // when none lies there.
    virtual cIVQMRegionalCity* FindCityOnOtherSideOfConnection(int x, int z) = 0;
    // The mirror connection in the neighbour's summary; no reference added.
    virtual cIVQMNeighborConnection* FindConnectionOnOtherSide(int kind, int x, int z) = 0;
    virtual cIVQMNeighborConnection* FindConnectionOnOtherSide(cIVQMNeighborConnection* connection) = 0;
    // The first connection of the kind to the city not visited this cycle.
    virtual cIVQMNeighborConnection* FindUnvisitedConnection(int kind, cIVQMRegionalCity* city) = 0;
    // Each query empties its list, then copies the matching connections in
    // creation order.
    virtual void GetAllConnections(tConnectionList& connections) = 0;
    virtual void GetConnectionsOfType(int kind, tConnectionList& connections) = 0;
    virtual void GetConnectionsOfTypeToCity(int kind, cIVQMRegionalCity* city,
                                            tConnectionList& connections) = 0;
    virtual void GetConnectionsToCity(cIVQMRegionalCity* city, tConnectionList& connections) = 0;

    // Empties the list, then fills it with each regional city whose tile
    // touches the open city's, once; unestablished ones only when asked.
    virtual void GetAdjacentCities(tCityList& cities, bool includeUnestablished) = 0;
    // Empties the list, then fills it with the cities on the other side of
    // the city's travel connections, once each.
    virtual void GetConnectedCities(tCityList& cities, bool includeUnestablished) = 0;
    // Empties the list, then fills it with every city reached over travel
    // connections from this one, once each, this city left out.
    virtual void GetAllConnectedCities(tCityList& cities, bool includeUnestablished) = 0;

    // The deals with the neighbours: a connection that can carry a deal of
    // the type to the city, proposals, and the deals made.
    virtual cIVQMNeighborConnection* FindConnectionSuitableForDeal(uint32 dealType,
                                                                   cIVQMRegionalCity* city) = 0;
    // A proposed deal with one reference for the caller.
    virtual bool ProposeDeal(uint32 dealType, cIVQMRegionalCity* city, cIVQMNeighborDeal*& deal) = 0;
    virtual bool ProposeDeals(tDealList& deals, bool commit) = 0;
    virtual bool AddDeal(cIVQMNeighborDeal* deal) = 0;
    // While set the monthly deal pass leaves the deals alone.
    virtual void SetUIDisableFlag(bool disabled) = 0;
    virtual void FindDealsAll(tDealList& deals) = 0;
    virtual void FindDeals(uint32 dealType, tDealList& deals) = 0;
    virtual void FindDeals(uint32 dealType, cIVQMRegionalCity* city, tDealList& deals) = 0;
    virtual void MarkDealsDirty() = 0;

    // The month's income and cost of the deals with neighbour cities.
    virtual int64 GetTotalMonthlyNeighborDealIncome() = 0;
    virtual int64 GetTotalMonthlyNeighborDealExpense() = 0;

    virtual void UpdateCommodityStats(cIVQMCity* city) = 0;
    virtual double GetDealCost(uint32 dealType, double amount, cIVQMRegionalCity* city) = 0;
    virtual double GetDealMaxAmount(uint32 dealType, cIVQMRegionalCity* city) = 0;
    // No reference added; null before Init finds it.
    virtual cIKZResExemplar* GetTuningExemplar() = 0;
};
