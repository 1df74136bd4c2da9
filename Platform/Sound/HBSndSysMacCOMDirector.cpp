/*
 * Registers the creators of three sound classes by class ID, then at start has the registry supply
 * the renderer and adds it to the framework's services.
 */
#include "Platform/Sound/HBSndSysMacCOMDirector.h"

#include "HBFrame/Halberd/cIHBCOM.h"
#include "HBFrame/Halberd/cIHBFrameWork.h"
#include "HBFrame/Jaxell/Objects/cIHBSystemService.h"
#include "HBFrame/Jaxell/Objects/cJXAutoRefCount.h"
#include "Platform/Sound/cHBSnd.h"
#include "Platform/Sound/cHBSnd3D.h"
#include "Platform/Sound/cHBSndSysMac.h"

HBSndSysMacCOMDirector::HBSndSysMacCOMDirector()
{
    AddCls(cHBSnd::kCLSID, &HBSndCreate);
    AddCls(cHBSnd3D::kCLSID, &HBSnd3DCreate);
    AddCls(cHBSndSysMac::kCLSID, &HBSndSysMacCreate);
}

bool HBSndSysMacCOMDirector::OnStart(cIHBCOM* registry)
{
    cIHBFrameWork* framework = registry ? registry->FrameWork() : nullptr;
    // A missing registry or framework does not fail the start: the classes stay registered and
    // only the service step is skipped.
    if (!framework)
        return true;
    cJXAutoRefCount<cIHBSystemService> renderer;
    if (registry->GetClassObject(cHBSndSysMac::kCLSID, cIHBSystemService::kIID, renderer.AsPPVoidParam()) &&
        renderer)
        framework->AddSystemService(renderer);
    return true;
}

HBSndSysMacCOMDirector* GetHBSndSysMacCOMDirector()
{
    static HBSndSysMacCOMDirector sDirector;
    return &sDirector;
}
