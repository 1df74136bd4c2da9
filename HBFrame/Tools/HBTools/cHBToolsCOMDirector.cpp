/*
 * Registers the tool classes and ties them into the framework's start. The constructor pairs class
 * IDs with their creating functions, OnStart hooks the director into the framework and adds the
 * display as a system service, and PostAppInit acts on the command line. The director is a
 * function-local static, so callers of Get share one object.
 */
#include "HBFrame/Tools/HBTools/cHBToolsCOMDirector.h"

#include "HBFrame/Halberd/cIHBCOM.h"
#include "HBFrame/Halberd/cIHBFrameWork.h"
#include "HBFrame/Jaxell/Objects/cIHBCmdLine.h"
#include "HBFrame/Jaxell/Objects/cIHBSystemService.h"
#include "HBFrame/Jaxell/Objects/cJXAutoRefCount.h"
#include "HBFrame/Jaxell/Text/cJXString.h"
#include "HBFrame/Tools/HBTools/HBToolsWinSpy.h"
#include "HBFrame/Tools/HBTools/cHBRealtimeDebugDisplay.h"
#include "HBFrame/Tools/HBTools/cHBWinDebugDisplay.h"
#include "HBFrame/Tools/HBTools/cHBWinTestService.h"

namespace
{
constexpr const char* kSpySwitch = "HBSpy";
} // namespace

cHBToolsCOMDirector::cHBToolsCOMDirector()
{
    AddCls(ZADID_cHBWinTestServiceCLSID(), &ZADID_CreatecHBWinTestService);
    AddCls(ZADID_cHBRealtimeDebugDisplayCLSID(), &ZADID_CreatecHBRealtimeDebugDisplay);
    AddCls(ZADID_cHBWinDebugDisplayCLSID(), &ZADID_CreatecHBWinDebugDisplay);
}

cHBToolsCOMDirector* cHBToolsCOMDirector::Get()
{
    static cHBToolsCOMDirector sDirector;
    return &sDirector;
}

bool cHBToolsCOMDirector::OnStart(cIHBCOM* registry)
{
    cIHBFrameWork* framework = registry ? registry->FrameWork() : nullptr;
    // Without a framework the start still succeeds, but there is no hook and no display service.
    if (!framework)
        return true;
    framework->AddHook(this);
    cJXAutoRefCount<cIHBSystemService> display;
    // Asks by the ID registered in the constructor. A display that cannot be made is left out and
    // does not fail the start.
    if (registry->GetClassObject(ZADID_cHBRealtimeDebugDisplayCLSID(), cIHBSystemService::kIID,
                                 display.AsPPVoidParam()) &&
        display)
        framework->AddSystemService(display);
    return true;
}

bool cHBToolsCOMDirector::PreFrameWorkInit()
{
    return true;
}

bool cHBToolsCOMDirector::PostAppInit()
{
    cIHBCmdLine* commandLine = mpFrameWork ? mpFrameWork->CommandLine() : nullptr;
    if (commandLine && commandLine->IsSwitchPresent(cJXString(kSpySwitch)))
        HBToolsInstallWinSpyHotKey();
    return true;
}
