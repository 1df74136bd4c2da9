/*
 * Enters the creators of five drawing classes in the director's table under their class IDs. On
 * start it asks the registry for the draw system and hands it to the framework as a system
 * service.
 */
#include "HBFrame/Graphic/HBDraw/cHBDrawCOMDirector.h"

#include "HBFrame/Graphic/HBDraw/cHBBuffer.h"
#include "HBFrame/Graphic/HBDraw/cHBDrawContext.h"
#include "HBFrame/Graphic/HBDraw/cHBDrawContextAsBuffer.h"
#include "HBFrame/Graphic/HBDraw/cHBDrawFontRenderer.h"
#include "HBFrame/Graphic/HBDraw/cHBDrawSystem.h"
#include "HBFrame/Halberd/cIHBCOM.h"
#include "HBFrame/Halberd/cIHBFrameWork.h"
#include "HBFrame/Jaxell/Objects/cIHBSystemService.h"
#include "HBFrame/Jaxell/Objects/cJXAutoRefCount.h"

cHBDrawCOMDirector::cHBDrawCOMDirector()
{
    AddCls(cHBDrawContext::kCLSID, &ZADID_CreatecHBDrawContext);
    AddCls(cHBDrawSystem::kCLSID, &ZADID_CreatecHBDrawSystem);
    AddCls(cHBDrawContextAsBuffer::kCLSID, &ZADID_CreatecHBDrawContextAsBuffer);
    AddCls(cHBBuffer::kCLSID, &ZADID_CreatecHBBuffer);
    AddCls(cHBDrawFontRenderer::kCLSID, &ZADID_CreatecHBDrawFontRenderer);
}

bool cHBDrawCOMDirector::OnStart(cIHBCOM* registry)
{
    cJXAutoRefCount<cIHBSystemService> drawSystem;
    cIHBFrameWork* framework = registry ? registry->FrameWork() : nullptr;
    // Without a registry, a framework or a draw system this step is skipped and the start still
    // succeeds.
    if (framework &&
        registry->GetClassObject(cHBDrawSystem::kCLSID, cIHBSystemService::kIID, drawSystem.AsPPVoidParam()))
        framework->AddSystemService(drawSystem);
    return true;
}

cHBDrawCOMDirector* GetHBDrawCOMDllDirector()
{
    // Built on the first call, so the constructor has filled the class table before a caller gets
    // the pointer.
    static cHBDrawCOMDirector sDirector;
    return &sDirector;
}
