#include "VQM000App/Region/cVQMWinRegion3DView.h"

#include "HBFrame/Graphic/HBDraw/cIHBDrawContext.h"
#include "VQM000App/Renderer/cIVQM3DRender.h"
#include "VQMLib/Windows/WLAccessors.h"

bool cVQMWinRegion3DView::Init()
{
    mpRenderer = cJXAutoRefCount<cIVQM3DRender>(WL::spRenderer);
    return cHBWin::Init();
}

bool cVQMWinRegion3DView::Shutdown()
{
    mpRenderer = nullptr;
    return cHBWin::Shutdown();
}

bool cVQMWinRegion3DView::HBPaint()
{
    if (!mpRenderer)
        return true;
    // The renderer draws through the driver; the 2D context gives up its
    // target meanwhile.
    cIHBDrawContext* context = GetDrawContext();
    if (context)
        context->Suspend();
    mpRenderer->Draw();
    if (context)
        context->Resume();
    return true;
}
