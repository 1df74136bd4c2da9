#include "HBFrame/Game/HBUIScript/cHBUIScriptCOMDirector.h"

#include "HBFrame/Game/HBUIScript/cHBLegacyControl.h"
#include "HBFrame/Halberd/cIHBCOM.h"
#include "HBFrame/Halberd/cIHBFrameWork.h"
#include "HBFrame/Jaxell/cIHBSystemService.h"
#include "HBFrame/Jaxell/cJXAutoRefCount.h"

cHBUIScriptCOMDirector::cHBUIScriptCOMDirector()
{
    AddCls(cHBLegacyControl::kCLSID, &cHBLegacyControl::CreateObject);
}

bool cHBUIScriptCOMDirector::OnStart(cIHBCOM*)
{
    return true;
}

cHBUIScriptCOMDirector* GetHBUIScriptCOMDllDirector()
{
    static cHBUIScriptCOMDirector sDirector;
    return &sDirector;
}
