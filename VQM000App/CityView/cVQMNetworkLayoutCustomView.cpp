/*
 * Puts the network layout map into the renderer while the data view is open and takes it out again
 * at the end. mLayoutView is set only between a successful start and the shutdown, and shows
 * whether there is anything to remove.
 */
#include "VQM000App/CityView/cVQMNetworkLayoutCustomView.h"

#include "VQM000App/Renderer/cIVQM3DRender.h"
#include "VQMLib/Windows/WLAccessors.h"

bool cVQMNetworkLayoutCustomView::QueryInterface(uint32 iid, void** out)
{
    if (iid != cIHBUnknown::kIID && iid != cIVQMCustomView::kIID)
        return false;
    *out = static_cast<cIVQMCustomView*>(this);
    AddRef();
    return true;
}

uint32 cVQMNetworkLayoutCustomView::AddRef()
{
    return cJXRefCount::AddRef();
}

uint32 cVQMNetworkLayoutCustomView::Release()
{
    return cJXRefCount::Release();
}

// Ferry lines are not drawn: the traffic simulator's routes and the path
// view that draws them do not exist yet.
bool cVQMNetworkLayoutCustomView::InitCustomView()
{
    cIVQM3DRender* renderer = WL::spRenderer;
    // Having no renderer is no failure: the view starts without a map, and the shutdown finds
    // nothing to do.
    if (!renderer)
        return true;
    mLayoutView = new cVQMNetworkLayoutView;
    mLayoutView->Init();
    // The map is built before the renderer learns of the object.
    mLayoutView->RebuildMap();
    renderer->AddViewObject(mLayoutView, kViewObjectStage, kViewObjectPriority);
    return true;
}

bool cVQMNetworkLayoutCustomView::ShutdownCustomView()
{
    if (!mLayoutView)
        return true;
    if (cIVQM3DRender* renderer = WL::spRenderer)
        renderer->RemoveViewObject(mLayoutView);
    // The object leaves the renderer before its state and the reference are given up.
    mLayoutView->ClearInitialised();
    mLayoutView = nullptr;
    return true;
}

void cVQMNetworkLayoutCustomView::RefreshCustomView() {}

cIHBUnknown* ZADID_CreatecVQMNetworkLayoutCustomView()
{
    return static_cast<cIVQMCustomView*>(new cVQMNetworkLayoutCustomView);
}

uint32 ZADID_cVQMNetworkLayoutCustomViewCLSID()
{
    return cVQMNetworkLayoutCustomView::kClassID;
}
