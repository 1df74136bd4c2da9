/*
 * Checks the occupant's type first, and only for a pylon asks for the pylon interface that the
 * state and owner tests need.
 */
#include "VQM000App/CityView/DispatchTool/cPylonFilter.h"

#include "HBFrame/Jaxell/Objects/cJXAutoRefCount.h"
#include "VQMLib/Occupants/cIVQMOccupant.h"
#include "VQMLib/Occupants/cIVQMPylonOccupant.h"

namespace
{
bool IsResident(cIHBUnknown* owner)
{
    cJXAutoRefCount<cIHBUnknown> resident;
    // The query's success is the whole answer; the reference it yields is dropped on return.
    return owner && owner->QueryInterface(cPylonFilter::kResidentIID, resident.AsPPVoidParam());
}
} // namespace

bool cPylonFilter::IsOccupantIncluded(cIVQMOccupant* occupant)
{
    if (!occupant || occupant->GetType() != cIVQMOccupant::kTypePylon)
        return false;
    cJXAutoRefCount<cIVQMPylonOccupant> pylon;
    if (!occupant->QueryInterface(cIVQMPylonOccupant::kIID, pylon.AsPPVoidParam()))
        return false;
    return pylon->GetUIState() != 0 && !pylon->GetDragState() && !IsResident(pylon->GetPylonOwner());
}
