#include "HBFrame/Graphic/HBFont/cFontCOMDirector.h"

#include "HBFrame/Graphic/HBFont/cHBBufferFontRenderer.h"
#include "HBFrame/Graphic/HBFont/cHBFont.h"
#include "HBFrame/Graphic/HBFont/cHBFontSys.h"
#include "HBFrame/Halberd/cIHBCOM.h"
#include "HBFrame/Halberd/cIHBFrameWork.h"
#include "HBFrame/Jaxell/Objects/cIHBSystemService.h"
#include "HBFrame/Jaxell/Objects/cJXAutoRefCount.h"

cFontCOMDirector::cFontCOMDirector()
{
    AddCls(cHBFontSys::kCLSID, &ZADID_CreatecHBFontSys);
    AddCls(cHBFont::kCLSID, &ZADID_CreatecHBFont);
    AddCls(cHBBufferFontRenderer::kCLSID, &ZADID_CreatecHBBufferFontRenderer);
}

bool cFontCOMDirector::OnStart(cIHBCOM* registry)
{
    cJXAutoRefCount<cIHBSystemService> fontSystem;
    cIHBFrameWork* framework = registry ? registry->FrameWork() : nullptr;
    if (framework &&
        registry->GetClassObject(cHBFontSys::kCLSID, cIHBSystemService::kIID, fontSystem.AsPPVoidParam()))
        framework->AddSystemService(fontSystem);
    return true;
}

cFontCOMDirector* GetFontComDirector()
{
    static cFontCOMDirector sDirector;
    return &sDirector;
}
