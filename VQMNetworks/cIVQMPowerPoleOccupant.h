#pragma once
#include "HBFrame/Jaxell/cIHBUnknown.h"

class cIVQMOccupant;

// A power pole and the wires that join it to others.
class cIVQMPowerPoleOccupant : public cIHBUnknown
{
public:
    static constexpr uint32 kIID = 0xA8C86142;

    // The city cell the pole stands in.
    virtual void GetCell(int& x, int& z) = 0;
    // Shown only while the player places it.
    virtual bool IsPreview() = 0;

    // The poles its wires run to; no reference added.
    virtual int GetNumberOfConnections() = 0;
    virtual cIVQMOccupant* GetConnectionOccupant(int index) = 0;
    // Cuts every wire, at the far poles too when asked.
    virtual void BreakAllConnectionsAtDestination(bool both) = 0;
    virtual int64 GetCostOfDemolition() = 0;
};
