#pragma once
#include "HBFrame/Jaxell/cIHBUnknown.h"
#include "VQMLib/Utility/ilist.h"

class cIVQMOccupant;

// The city's police simulator.
class cIVQMPoliceSimulator : public cIHBUnknown
{
public:
    static constexpr uint32 kIID = 0x67659895;

    // The city's two phases, after creating and before releasing it.
    virtual bool Init() = 0;
    virtual bool Shutdown() = 0;
    // Whether the occupant is one of the city's police stations.
    virtual bool IsPoliceStation(cIVQMOccupant* occupant) = 0;
    // Appends every police station, each with a reference for the caller.
    virtual void GetPoliceStations(ilist<cIVQMOccupant*>& stations) = 0;
    // The station's reach at the coverage level (0 to 1): a first figure
    // and the radius in metres; false when it has none.
    virtual bool GetOccupantCoverage(cIVQMOccupant* station, float level, float& first, float& radius) = 0;
};
