#include "VQMSim/Simulator/cVQMStaticShutdown.h"

#include "VQM000App/App/cIVQMApp.h"
#include "VQMLib/Windows/WLAccessors.h"

bool cVQMStaticShutdown::Start()
{
    if (mbStarted)
        return false;
    mbStarted = true;
    if (cIVQMApp* app = WL::spVQM)
        mbRegistered = app->RegisterShutdownCallbackFunction(&Run, this);
    return true;
}

void cVQMStaticShutdown::Shutdown()
{
    // A shutdown called before the application's own leaves no second
    // registration behind for the next start.
    if (mbRegistered)
        if (cIVQMApp* app = WL::spVQM)
            app->UnregisterShutdownCallbackFunction(&Run, this);
    mbRegistered = false;
    mbStarted = false;
    mClear();
}

bool cVQMStaticShutdown::Run(void* self)
{
    static_cast<cVQMStaticShutdown*>(self)->Shutdown();
    return true;
}
