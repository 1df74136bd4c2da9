/*
 * Guards one-time set-up with a flag and pairs it with an application shutdown callback.
 */
#include "VQMSim/Simulator/cVQMStaticShutdown.h"

#include "VQM000App/App/cIVQMApp.h"
#include "VQMLib/Windows/WLAccessors.h"

bool cVQMStaticShutdown::Start()
{
    if (mbStarted)
        return false;
    mbStarted = true;
    // Without an application the start still counts, and Finish has nothing to unregister.
    if (cIVQMApp* app = WL::spVQM)
        mbRegistered = app->RegisterShutdownCallbackFunction(mShutdown, nullptr);
    return true;
}

void cVQMStaticShutdown::Finish()
{
    if (mbRegistered)
        if (cIVQMApp* app = WL::spVQM)
            app->UnregisterShutdownCallbackFunction(mShutdown, nullptr);
    mbRegistered = false;
    mbStarted = false;
}
