#pragma once
// The regional city of the city that is open, when it lies on a region's
// tile: the application hands over a reference of its own, which the
// holder takes.
#include "HBFrame/Jaxell/Objects/cJXAutoRefCount.h"
#include "VQM000App/App/cIVQMApp.h"
#include "VQM000App/City/cIVQMRegionalCity.h"
#include "VQMLib/Windows/WLAccessors.h"

inline cJXAutoRefCount<cIVQMRegionalCity> VQMOpenRegionalCity()
{
    cJXAutoRefCount<cIVQMRegionalCity> city;
    if (cIVQMApp* app = WL::spVQM)
        *reinterpret_cast<cIVQMRegionalCity**>(city.AsPPVoidParam()) = app->GetRegionalCity();
    return city;
}
