/*
 * Decides whether an occupant passes a prop query by testing in turn its type, its usage and, for
 * building props with a building set, that building's prop list.
 */
#include "VQM000App/Occupants/cVQMPropOccupantFilter.h"

#include "HBFrame/Jaxell/Objects/cJXAutoRefCount.h"
#include "VQM000App/Occupants/cIVQMPropManager.h"
#include "VQM000App/Occupants/cVQMBuildingPropList.h"
#include "VQMLib/Occupants/cIVQMPropOccupant.h"

bool cVQMPropOccupantFilter::IsOccupantIncluded(cIVQMOccupant* occupant)
{
    if (!occupant || occupant->GetType() != cIVQMOccupant::kTypeProp)
        return false;
    if (mUsage == 0)
        return true;
    cJXAutoRefCount<cIVQMPropOccupant> prop;
    if (!occupant->QueryInterface(cIVQMPropOccupant::kIID, prop.AsPPVoidParam()) || !prop ||
        prop->GetPropUsage() != mUsage)
        return false;
    if (mUsage != cIVQMPropManager::kUsageBuilding || !mpBuilding)
        return true;
    // A building without a list includes no props at all.
    const auto list = cVQMBuildingPropList::Find(mpBuilding->AsPropertyHolder());
    return list && list->Contains(occupant);
}
