#pragma once
#include "HBFrame/Jaxell/Objects/cJXAutoRefCount.h"
#include "VQMLib/Occupants/cVQMDefaultOccupantFilter.h"
#include "VQMLib/Occupants/cVQMRealisticOccupantFilter.h"
#include "VQMSim/Lots/cVQMLotGround.h"

class cIVQMLot;

// The occupants standing on a lot's ground: those whose position lies in
// the lot's rectangle (edges included) that both a default and a realistic
// filter, every option off, let through.
class cVQMInsideLotOccupantFilter : public cVQMOccupantFilter
{
public:
    cVQMInsideLotOccupantFilter();

    void SetLot(cIVQMLot* lot);
    bool IsOccupantIncluded(cIVQMOccupant* occupant) override;

private:
    cVQMLotGround mGround;
    cJXAutoRefCount<cVQMDefaultOccupantFilter> mpDefault;
    cJXAutoRefCount<cVQMRealisticOccupantFilter> mpRealistic;
};
