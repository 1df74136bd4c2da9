/*
 * Accepts a pylon by its type, its state towards the player's tools and the kind of object that
 * owns it.
 */
#include "VQMAdvisors/Residents/cMyZellPylonFilter.h"

#include "HBFrame/Jaxell/Objects/cJXAutoRefCount.h"
#include "VQMAdvisors/Residents/cIVQMMyZell.h"
#include "VQMLib/Occupants/cIVQMOccupant.h"
#include "VQMLib/Occupants/cIVQMPylonOccupant.h"

namespace nsMyZellPylonFilter
{
// Pylons that the player's tools do not see have this UI state.
constexpr cIVQMPylonOccupant::tUIState kHiddenFromTools = 0;

// Ownership is told by whether the owner answers the resident interface, so a pylon of any
// resident passes, not just that of one particular resident. A pylon without an owner fails.
bool OwnedByResident(const cIVQMPylonOccupant& pylon)
{
    cIHBUnknown* owner = pylon.GetPylonOwner();
    cJXAutoRefCount<cIVQMMyZell> resident;
    return owner && owner->QueryInterface(cIVQMMyZell::kIID, resident.AsPPVoidParam()) && resident;
}
} // namespace nsMyZellPylonFilter

bool cMyZellPylonFilter::IsOccupantIncluded(cIVQMOccupant* occupant)
{
    using namespace nsMyZellPylonFilter;
    if (!occupant || occupant->GetType() != cIVQMOccupant::kTypePylon)
        return false;
    cJXAutoRefCount<cIVQMPylonOccupant> pylon;
    if (!occupant->QueryInterface(cIVQMPylonOccupant::kIID, pylon.AsPPVoidParam()) || !pylon)
        return false;
    // The owner is queried last, only for a pylon that is visible and not being dragged.
    return pylon->GetUIState() != kHiddenFromTools && !pylon->GetDragState() && OwnedByResident(*pylon);
}
