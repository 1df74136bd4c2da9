/*
 * Gets the occupant filter out of a view filter record, either the 3D view's current one or one
 * passed in untyped.
 */
#include "VQM000App/CityView/Window/cIVQMView3DWin.h"
#include "VQM000App/Occupants/cVQMPropManager.h"
#include "VQMLib/Occupants/cVQMViewFilterInformation.h"
#include "VQMLib/Windows/WLAccessors.h"

cJXAutoRefCount<cIVQMOccupantFilter> cVQMPropManager::CurrentViewFilter()
{
    cVQMViewFilterInformation information;
    if (!WL::spView3D || !WL::spView3D->GetCurrentViewFilterInfo(information))
        return {};
    return information.mpFilter;
}

// The cast isn't checked, so the pointer must be to a cVQMViewFilterInformation; the filter
// returned is borrowed.
cIVQMOccupantFilter* cVQMPropManager::ViewFilterOf(void* information)
{
    return information ? static_cast<cVQMViewFilterInformation*>(information)->mpFilter : nullptr;
}
