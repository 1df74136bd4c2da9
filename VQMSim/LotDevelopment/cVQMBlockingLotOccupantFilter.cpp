#include "VQMSim/LotDevelopment/cVQMBlockingLotOccupantFilter.h"

#include "VQMLib/Occupants/cIVQMOccupant.h"

bool cVQMBlockingLotOccupantFilter::IsOccupantTypeIncluded(uint32 type)
{
    return type == cIVQMOccupant::kTypeFlora;
}
