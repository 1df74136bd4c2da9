#include "VQMSim/Lots/cVQMInsideLotOccupantFilter.h"

#include "VQM000App/City/cIVQMCity.h"
#include "VQMLib/Occupants/cIVQMOccupant.h"
#include "VQMLib/Windows/WLAccessors.h"
#include "VQMSim/Lots/cIVQMLot.h"

cVQMInsideLotOccupantFilter::cVQMInsideLotOccupantFilter()
    : mpDefault(new cVQMDefaultOccupantFilter), mpRealistic(new cVQMRealisticOccupantFilter)
{
}

void cVQMInsideLotOccupantFilter::SetLot(cIVQMLot* lot)
{
    const cIVQMCity* city = WL::City();
    if (!lot || !city)
        return;
    VQMRect<int> cells;
    lot->GetBoundingRect(cells);
    city->CellCornerToPosition(cells.x1, cells.z1, mMin[0], mMin[1]);
    city->CellCornerToPosition(cells.x2 + 1, cells.z2 + 1, mMax[0], mMax[1]);
}

bool cVQMInsideLotOccupantFilter::IsOccupantIncluded(cIVQMOccupant* occupant)
{
    float position[3];
    occupant->GetPosition(position);
    return mMin[0] <= position[0] && position[0] <= mMax[0] && mMin[1] <= position[2] &&
           position[2] <= mMax[1] && mpDefault->IsOccupantIncluded(occupant) &&
           mpRealistic->IsOccupantIncluded(occupant);
}
