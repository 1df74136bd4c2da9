#pragma once
#include "HBFrame/Jaxell/Objects/cIHBUnknown.h"
#include "VQMLib/Utility/VQMPoint.h"

#include <vector>

class cIVQMOccupant;

// A power pole and the wires that join it to others.
class cIVQMPowerPoleOccupant : public cIHBUnknown
{
public:
    static constexpr uint32 kIID = 0xA8C86142;

    virtual cIVQMOccupant* AsOccupant() = 0;
    // Every connection, emptied ones included.
    virtual int GetNumberOfConnections() = 0;
    // The cells connection i's wires cross, from the drawing pole's cell to
    // the other pole's; false for an index outside the list.
    virtual bool GetWireCells(int index, std::vector<VQMPoint<uint32>>& cells) = 0;
    // Cuts every wire, the far poles dropping their side too; quiet posts no
    // change for the own side. The emptied entries stay in the list.
    virtual void BreakAllConnectionsAtDestination(bool quiet) = 0;
    // The pole at the other end, or null once the connection is emptied; no
    // reference added.
    virtual cIVQMOccupant* GetConnectionOccupant(int index) = 0;
    // The city cell the pole stands in.
    virtual void GetCell(int& x, int& z) = 0;
    // Files the wire cells of every connection not yet filed.
    virtual void InsertAllPowerLineOccupants() = 0;
    virtual int64 GetCostOfDemolition() = 0;
    virtual bool GetDistressed() = 0;
    // Starts or stops the distress effect.
    virtual void SetDistressed(bool distressed) = 0;
    // Shown only while the player places it.
    virtual bool IsPreview() = 0;
    virtual void SetPreview(bool preview) = 0;
    // Empties the first connection to the other pole, taking its wire cells
    // out of the city, and drops it from the list; quiet posts no change.
    virtual void RemoveConnection(cIVQMPowerPoleOccupant* other, bool quiet) = 0;
};
