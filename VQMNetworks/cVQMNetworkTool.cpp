/*
 * Gives a network tool its reference count, its interface lookup and a flag that Init sets and
 * Shutdown clears; Reset and messages succeed without effect.
 */
#include "VQMNetworks/cVQMNetworkTool.h"

#include "VQMLib/VQMCellRegion.h"

cVQMNetworkTool::cVQMNetworkTool(eNetworkType type)
    : mOtherSurfaceTypesMask(kNetworkMaskSurfaceTransport & ~kFlagForNetworkType[type]), mNetworkType(type)
{
}

cVQMNetworkTool::~cVQMNetworkTool()
{
    Shutdown();
}

bool cVQMNetworkTool::QueryInterface(uint32 iid, void** out)
{
    // The base interface is answered through the tool side, so repeated queries for it give the
    // same pointer.
    if (iid == cIVQMNetworkTool::kIID || iid == cIHBUnknown::kIID)
        *out = static_cast<cIVQMNetworkTool*>(this);
    else if (iid == cIHBMessageTarget2::kIID)
        *out = static_cast<cIHBMessageTarget2*>(this);
    else
        return false;
    AddRef();
    return true;
}

uint32 cVQMNetworkTool::AddRef()
{
    return ++mRefCount;
}

uint32 cVQMNetworkTool::Release()
{
    // Counts 0 and 1 both delete, so a tool that was never referenced does not wrap its count.
    if (mRefCount <= 1)
    {
        delete this;
        return 0;
    }
    return --mRefCount;
}

bool cVQMNetworkTool::Init()
{
    mbInitialized = true;
    return true;
}

bool cVQMNetworkTool::Shutdown()
{
    mbInitialized = false;
    return true;
}

bool cVQMNetworkTool::Reset()
{
    return true;
}

bool cVQMNetworkTool::DoMessage(cIHBMessage2*)
{
    return true;
}
