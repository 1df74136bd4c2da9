/*
 * Sorts occupants by type first: four kinds pass outright, while flora and props must also carry a
 * property. HasProperty does that lookup for this filter and for those derived from it, and needs
 * a non-null occupant.
 */
#include "VQM000App/City/cVQMHoverQueriableOccupantFilter.h"

#include "VQMLib/Occupants/cIVQMOccupant.h"
#include "VQMLib/Properties/cIKZPropertyHolder.h"

bool cVQMHoverQueriableOccupantFilter::IsOccupantIncluded(cIVQMOccupant* occupant)
{
    if (!occupant)
        return false;
    switch (occupant->GetType())
    {
    case cIVQMOccupant::kTypeBuilding:
    case cIVQMOccupant::kTypePowerPole:
    case cIVQMOccupant::kTypeLandfill:
    case cIVQMOccupant::kTypeNetwork:
        return true;
    case cIVQMOccupant::kTypeFlora:
    case cIVQMOccupant::kTypeProp:
        return HasProperty(occupant, kUserVisibleNameProperty);
    default:
        return false;
    }
}

bool cVQMHoverQueriableOccupantFilter::HasProperty(cIVQMOccupant* occupant, uint32 property)
{
    // An occupant that offers no property holder counts as lacking the property.
    const cIKZPropertyHolder* holder = occupant->AsPropertyHolder();
    return holder && holder->HasProperty(property);
}
