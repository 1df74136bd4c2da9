/*
 * Ties the layout classes to the class registry. The constructor records a factory function under
 * each class ID, and OnStart later asks the registry for the service by that ID and hands it to
 * the framework, so the IDs must be added before the start.
 */
#include "HBFrame/Game/HBUIScript/cHBUIScriptCOMDirector.h"

#include "HBFrame/Game/HBUIScript/cHBLegacyControl.h"
#include "HBFrame/Game/HBUIScript/cHBScriptableControlSet.h"
#include "HBFrame/Game/HBUIScript/cHBUIScriptService.h"
#include "HBFrame/Game/HBUIScript/cHBWinCustom.h"
#include "HBFrame/Halberd/cIHBCOM.h"
#include "HBFrame/Halberd/cIHBFrameWork.h"
#include "HBFrame/Jaxell/Objects/cIHBSystemService.h"
#include "HBFrame/Jaxell/Objects/cJXAutoRefCount.h"

cHBUIScriptCOMDirector::cHBUIScriptCOMDirector()
{
    AddCls(cHBUIScriptService::kCLSID, &cHBUIScriptService::CreateObject);
    AddCls(cHBScriptableControlSet::kCLSID, &cHBScriptableControlSet::CreateObject);
    AddCls(cHBLegacyControl::kCLSID, &cHBLegacyControl::CreateObject);
    AddCls(cHBWinCustom::kCLSID, &cHBWinCustom::CreateObject);
}

bool cHBUIScriptCOMDirector::OnStart(cIHBCOM* registry)
{
    // A null registry leaves the framework null too, and the test below then stops before the
    // registry is used.
    cIHBFrameWork* framework = registry ? registry->FrameWork() : nullptr;
    cJXAutoRefCount<cIHBSystemService> service;
    if (framework && registry->GetClassObject(cHBUIScriptService::kCLSID, cIHBSystemService::kIID,
                                              service.AsPPVoidParam()))
        framework->AddSystemService(service);
    return true;
}

cHBUIScriptCOMDirector* GetHBUIScriptCOMDllDirector()
{
    static cHBUIScriptCOMDirector sDirector;
    return &sDirector;
}
