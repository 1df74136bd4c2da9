#pragma once
#include "HBFrame/Jaxell/Objects/cIHBUnknown.h"

class cIKZPropertyHolder;
class cIVQMRegionalCity;
class cIVQMTrafficSource;

// One connection of the city to a neighbouring city: a network leaving the
// city over its edge, or a ferry connection. Its property holder carries the
// trip capacities and arrivals of the traffic that uses it.
class cIVQMNeighborConnection : public cIHBUnknown
{
public:
    static constexpr uint32 kIID = 0x0773FEF2;

    virtual cIKZPropertyHolder* AsIKZPropertyHolder() = 0;
    virtual cIVQMTrafficSource* AsTrafficSource() = 0;
    // The connection type, 0 to 12.
    virtual int GetType() const = 0;
    // The outside cell the connection ends at (x or z is -1 or the count).
    virtual void GetConnectionCell(int& x, int& z) const = 0;
    // The city cell just inside the edge; false, the outputs untouched,
    // unless exactly one of x and z lies outside the city.
    virtual bool GetConnectionInnerCell(int& x, int& z) const = 0;
    virtual void GetRegionCellOnOtherSideOfConnection(int& x, int& z) const = 0;
    // No reference added; null when no city lies there.
    virtual cIVQMRegionalCity* GetCityOnOtherSideOfConnection() const = 0;
    // Recomputes the region cell on the other side against the city.
    virtual void Repair(cIVQMRegionalCity* city) = 0;
    virtual uint8 GetVisitedThisCycle() const = 0;
    virtual void SetVisitedThisCycle(uint8 visited) = 0;
    virtual uint8 GetIsActive() const = 0;
    virtual void SetIsActive(uint8 active) = 0;
};
