#pragma once
#include "HBFrame/Jaxell/cIHBUnknown.h"
#include "HBFrame/Jaxell/cJXAutoRefCount.h"

#include <list>

class cIVQMNeighborConnection;
class cIVQMOccupant;
class cIVQMRegionalCity;

// The city's neighbour connections simulator.
class cIVQMNeighborsSimulator : public cIHBUnknown
{
public:
    static constexpr uint32 kIID = 0x0773FEF0;

    // The city's two phases, after creating and before releasing it.
    virtual bool Init() = 0;
    virtual bool Shutdown() = 0;

    // Asks the player whether a network may connect to the neighbour at
    // edge cell (x, z); false at once when that connection exists.
    virtual bool RequestCreateConnection(int kind, int x, int z, bool marker) = 0;

    // Connections to the neighbouring cities at edge cell (x, z), one per
    // kind (9 is water). Creating one where it exists does nothing.
    virtual void CreateConnection(int kind, int x, int z, bool marker) = 0;
    virtual void DeleteConnection(int kind, int x, int z) = 0;
    virtual bool HasConnection(int kind, int x, int z) = 0;
    // The region's city beyond edge cell (x, z), no reference added; null
    // when none lies there.
    virtual cIVQMRegionalCity* FindCityOnOtherSideOfConnection(int x, int z) = 0;
    // Copies every connection, in creation order.
    virtual void GetAllConnections(std::list<cJXAutoRefCount<cIVQMNeighborConnection>>& connections) = 0;

    // Empties the list, then fills it with each regional city whose tile
    // touches the open city's, once; unestablished ones only when asked.
    virtual void GetAdjacentCities(std::list<cJXAutoRefCount<cIVQMRegionalCity>>& cities,
                                   bool includeUnestablished) = 0;
    // Empties the list, then fills it with the cities on the other side of
    // the city's travel connections, once each.
    virtual void GetConnectedCities(std::list<cJXAutoRefCount<cIVQMRegionalCity>>& cities,
                                    bool includeUnestablished) = 0;

    // Empties the list, then fills it with every city reached over travel
    // connections from this one, once each, this city left out.
    virtual void GetAllConnectedCities(std::list<cJXAutoRefCount<cIVQMRegionalCity>>& cities,
                                       bool includeUnestablished) = 0;

    // The month's income and cost of the deals with neighbour cities.
    virtual int64 GetTotalMonthlyNeighborDealIncome() = 0;
    virtual int64 GetTotalMonthlyNeighborDealExpense() = 0;

    // Forgets a neighbour connection that runs through the network piece.
    virtual void DeleteOccupantConnection(cIVQMOccupant* piece) = 0;
};
