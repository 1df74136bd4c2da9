#include "VQM000App/Models/cVQMModelBackgroundLoader.h"
#include "VQM000App/Models/cVQMModelMaker.h"

#include <utility>

// Without a loader every call does nothing, and the load rectangle is left to
// the load radius.

void cVQMModelMaker::CreateBackgroundLoader()
{
    if (mpBackgroundLoader)
        return;
    mpBackgroundLoader = new cVQMModelBackgroundLoader;
    mpBackgroundLoader->Init(this);
}

void cVQMModelMaker::ShutdownBackgroundLoader()
{
    if (!mpBackgroundLoader)
        return;
    // Taken out of the member first: a call that comes back during the
    // shutdown finds no loader.
    cJXAutoRefCount<cVQMModelBackgroundLoader> loader = std::move(mpBackgroundLoader);
    loader->Shutdown();
}

bool cVQMModelMaker::HasBackgroundLoader() const
{
    return mpBackgroundLoader != nullptr;
}

cVQMModelBackgroundLoader* cVQMModelMaker::GetBackgroundLoader() const
{
    return mpBackgroundLoader;
}

void cVQMModelMaker::ExpandLoadRectWithLoader(VQMRect<int>& rect)
{
    if (mpBackgroundLoader)
        mpBackgroundLoader->ExpandLoadRect(rect, mCurrentZoom);
}

void cVQMModelMaker::StartBackgroundLoad(int zoom, int rotation, VQMRect<int>& rect, VQMPoint<int>& focus)
{
    if (mpBackgroundLoader)
        mpBackgroundLoader->StartLoadingForZoomAndRotation(zoom, rotation, rect, focus);
}

void cVQMModelMaker::RefocusBackgroundLoad(VQMRect<int>& rect, VQMPoint<int>& focus)
{
    if (mpBackgroundLoader)
        mpBackgroundLoader->RefocusLoadToNewViewLocation(rect, focus);
}

void cVQMModelMaker::CancelBackgroundLoads()
{
    if (mpBackgroundLoader)
        mpBackgroundLoader->CancelAllLoadTasks();
}

void cVQMModelMaker::SuspendBackgroundLoading()
{
    if (mpBackgroundLoader)
        mpBackgroundLoader->SuspendLoading();
}

void cVQMModelMaker::ResumeBackgroundLoading()
{
    if (mpBackgroundLoader)
        mpBackgroundLoader->ResumeLoading();
}

void cVQMModelMaker::ProcessBackgroundLoaderCommunications()
{
    // Held for the step: a model made in it may end in the loader's shutdown.
    if (cJXAutoRefCount<cVQMModelBackgroundLoader> loader = mpBackgroundLoader)
        loader->ProcessBackgroundThreadToMainThreadCommunications();
}
