/*
 * Answers by asking the application for the open city's regional city and testing only whether one
 * comes back.
 */
#include "VQMSim/Simulator/VQMAwaitsRegionalConnections.h"

#include "VQM000App/App/cIVQMApp.h"
#include "VQM000App/City/cIVQMRegionalCity.h"
#include "VQMLib/Windows/WLAccessors.h"

bool VQMAwaitsRegionalConnections()
{
    cIVQMApp* app = WL::spVQM;
    cIVQMRegionalCity* city = app ? app->GetRegionalCity() : nullptr;
    if (!city)
        return false;
    // The getter's reference is given back here, as only the pointer's presence matters.
    city->Release();
    return true;
}
