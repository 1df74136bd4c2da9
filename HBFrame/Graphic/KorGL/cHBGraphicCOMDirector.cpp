/*
 * The constructor fills the director's tables with a child director and one class; OnStart then
 * asks the registry for two service objects and hands the ones it gets to the framework.
 */
#include "HBFrame/Graphic/KorGL/cHBGraphicCOMDirector.h"

#include "HBFrame/Graphic/KorGL/cHBAlphaBlt.h"
#include "HBFrame/Graphic/KorGL/cHBGraphicWin32COMDirector.h"
#include "HBFrame/Graphic/cIHBCanvas.h"
#include "HBFrame/Graphic/cIHBGraphicSystem.h"
#include "HBFrame/Halberd/cIHBCOM.h"
#include "HBFrame/Halberd/cIHBFrameWork.h"
#include "HBFrame/Jaxell/Objects/cIHBSystemService.h"
#include "HBFrame/Jaxell/Objects/cJXAutoRefCount.h"

cHBGraphicCOMDirector::cHBGraphicCOMDirector()
{
    AddDirector(GetHBGraphicWin32COMDllDirector());
    AddCls(cHBAlphaBlt::kCLSID, &cHBAlphaBlt::CreateObject);
}

bool cHBGraphicCOMDirector::OnStart(cIHBCOM* registry)
{
    cIHBFrameWork* framework = registry ? registry->FrameWork() : nullptr;
    if (!framework)
        return true;
    // The graphics system starts before the canvas, which it then finds.
    for (uint32 classID : {cIHBGraphicSystem::kClassID, cIHBCanvas::kClassID})
    {
        // A fresh holder in each round drops its own reference when the round ends; a service that
        // cannot be made is skipped and the next one is still tried.
        cJXAutoRefCount<cIHBSystemService> service;
        if (registry->GetClassObject(classID, cIHBSystemService::kIID, service.AsPPVoidParam()))
            framework->AddSystemService(service);
    }
    return true;
}

cHBGraphicCOMDirector* GetHBGraphicCOMDllDirector()
{
    static cHBGraphicCOMDirector sDirector;
    return &sDirector;
}
