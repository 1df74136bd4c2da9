/*
 * Asks the occupant itself about each listed group in turn and stops at the first match, so the
 * cost grows with the list only for occupants that match late or not at all.
 */
#include "VQMLib/Occupants/cVQMOccupantGroupOccupantFilter.h"

#include "VQMLib/Occupants/cIVQMOccupant.h"

cVQMOccupantGroupOccupantFilter::cVQMOccupantGroupOccupantFilter(uint32 group)
{
    AddGroupId(group);
}

void cVQMOccupantGroupOccupantFilter::AddGroupId(uint32 group)
{
    if (group != 0)
        mGroups.push_back(group);
}

bool cVQMOccupantGroupOccupantFilter::IsOccupantIncluded(cIVQMOccupant* occupant)
{
    if (!occupant)
        return false;
    for (const uint32 group : mGroups)
        if (occupant->IsOccupantGroup(group))
            return true;
    return false;
}
