#pragma once
#include "HBFrame/Jaxell/Objects/cJXAutoRefCount.h"
#include "VQMLib/Occupants/cVQMOccupantFilter.h"

class cIVQMPlumbingSimulator;

// Water pipe pieces whose cell the plumbing simulator reports as watered.
class cVQMWateredPipeFilter : public cVQMOccupantFilter
{
public:
    explicit cVQMWateredPipeFilter(cIVQMPlumbingSimulator* plumbing);

    bool IsOccupantIncluded(cIVQMOccupant* occupant) override;

private:
    ~cVQMWateredPipeFilter() override;

    cJXAutoRefCount<cIVQMPlumbingSimulator> mpPlumbing;
};
