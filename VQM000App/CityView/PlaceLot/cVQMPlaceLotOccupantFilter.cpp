/*
 * Selects occupants by type alone, excluding power poles and power lines; the property holder is
 * never consulted.
 */
#include "VQM000App/CityView/PlaceLot/cVQMPlaceLotOccupantFilter.h"

#include "VQMLib/Occupants/cIVQMOccupant.h"

bool cVQMPlaceLotOccupantFilter::IsOccupantTypeIncluded(uint32 type)
{
    return type != cIVQMOccupant::kTypePowerPole && type != cIVQMOccupant::kTypePowerLine;
}

bool cVQMPlaceLotOccupantFilter::IsPropertyHolderIncluded(cIKZPropertyHolder*)
{
    return true;
}
