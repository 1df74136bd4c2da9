#pragma once
#include "HBFrame/Jaxell/cIHBUnknown.h"
#include "VQMLib/Utility/ilist.h"

class cIVQMOccupant;
template <class T> class cIVQMSimGrid;

// The city's fire protection simulator.
class cIVQMFireProtectionSimulator : public cIHBUnknown
{
public:
    static constexpr uint32 kIID = 0x88F54C7B;

    // The city's two phases, after creating and before releasing it.
    virtual bool Init() = 0;
    virtual bool Shutdown() = 0;
    // Whether the occupant is one of the city's fire stations.
    virtual bool IsFireStation(cIVQMOccupant* occupant) = 0;
    // Appends every fire station, each with a reference for the caller.
    virtual void GetFireStations(ilist<cIVQMOccupant*>& stations) = 0;
    // The station's reach at the coverage level (0 to 1): a first figure
    // and the radius in metres; false when it has none.
    virtual bool GetOccupantCoverage(cIVQMOccupant* station, float level, float& first, float& radius) = 0;
    // Coverage, 0 where no station reaches. Not counted; null before the
    // simulator has one.
    virtual cIVQMSimGrid<uint8>* GetFireProtectionGrid() = 0;
};
