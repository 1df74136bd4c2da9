#include "VQM000App/cVQMPropManager.h"

cJXAutoRefCount<cIVQMOccupantFilter> cVQMPropManager::CurrentViewFilter()
{
    return {};
}

cIVQMOccupantFilter* cVQMPropManager::ViewFilterOf(void*)
{
    return nullptr;
}
