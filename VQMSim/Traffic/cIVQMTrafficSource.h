#pragma once
#include "HBFrame/Jaxell/Objects/cIHBUnknown.h"
#include "VQMLib/Utility/VQMRect.h"
#include "VQMSim/Traffic/cVQMTripData.h"

#include <list>

// Where trips start: a lot or a neighbour connection. The traffic simulator
// routes, times and edits the trips in place.
class cIVQMTrafficSource : public cIHBUnknown
{
public:
    virtual std::list<cVQMTripData>& GetTripDataList() = 0;
    // Brings the trips in line with the source's populations.
    virtual void UpdateTrafficVolume() = 0;
    // The source's city cells, both corners included.
    virtual VQMRect<int> GetSourceCells() = 0;
};
