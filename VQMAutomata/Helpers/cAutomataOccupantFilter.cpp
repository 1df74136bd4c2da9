#include "VQMAutomata/Helpers/cAutomataOccupantFilter.h"

#include "VQMLib/Occupants/cIVQMOccupant.h"

bool cAutomataOccupantFilter::IsOccupantIncluded(cIVQMOccupant* occupant)
{
    if (!occupant)
        return false;
    switch (occupant->GetType())
    {
    case cIVQMOccupant::kTypeVehicle:
    case cIVQMOccupant::kTypePedestrian:
    case cIVQMOccupant::kTypeAircraft:
    case cIVQMOccupant::kTypeWatercraft:
        return true;
    default:
        return false;
    }
}
