/*
 * Chains three tests, ground position first, and stops at the first that fails; SetLot has to name
 * the lot before the filter goes into a query.
 */
#include "VQMSim/Lots/cVQMInsideLotOccupantFilter.h"

cVQMInsideLotOccupantFilter::cVQMInsideLotOccupantFilter()
    : mpDefault(new cVQMDefaultOccupantFilter), mpRealistic(new cVQMRealisticOccupantFilter)
{
}

void cVQMInsideLotOccupantFilter::SetLot(cIVQMLot* lot)
{
    mGround.SetLot(lot);
}

bool cVQMInsideLotOccupantFilter::IsOccupantIncluded(cIVQMOccupant* occupant)
{
    return mGround.Holds(occupant) && mpDefault->IsOccupantIncluded(occupant) &&
           mpRealistic->IsOccupantIncluded(occupant);
}
