/*
 * Finds the occupant filter of a view filter, either by asking the city view or from an untyped
 * information pointer, and gives null when there is no view or no information.
 */
#include "VQM000App/cIVQMView3DWin.h"
#include "VQM000App/cVQMPropManager.h"
#include "VQMLib/WLAccessors.h"
#include "VQMLib/cVQMViewFilterInformation.h"

cJXAutoRefCount<cIVQMOccupantFilter> cVQMPropManager::CurrentViewFilter()
{
    cVQMViewFilterInformation information;
    if (!WL::spView3D || !WL::spView3D->GetCurrentViewFilterInfo(information))
        return {};
    return information.mpFilter;
}

// The pointer must come from a cVQMViewFilterInformation, since the cast checks nothing.
cIVQMOccupantFilter* cVQMPropManager::ViewFilterOf(void* information)
{
    return information ? static_cast<cVQMViewFilterInformation*>(information)->mpFilter : nullptr;
}
