/*
 * Passes messages on to the tool while one is set, and answers false otherwise; its reference
 * count is atomic.
 */
#include "VQM000App/CityView/QueryTool/cVQMQueryTipTarget.h"

bool cVQMQueryTipTarget::QueryInterface(uint32 iid, void** out)
{
    if (iid != cIHBUnknown::kIID && iid != cIHBMessageTarget2::kIID)
        return false;
    *out = static_cast<cIHBMessageTarget2*>(this);
    AddRef();
    return true;
}

uint32 cVQMQueryTipTarget::AddRef()
{
    return mRefCount.fetch_add(1, std::memory_order_relaxed) + 1;
}

uint32 cVQMQueryTipTarget::Release()
{
    // Yields the count before the decrement, so 1 means the last reference has just gone.
    const uint32 before = mRefCount.fetch_sub(1, std::memory_order_acq_rel);
    if (before >= 2)
        return before - 1;
    delete this;
    return 0;
}

bool cVQMQueryTipTarget::DoMessage(cIHBMessage2* message)
{
    return mpTool && mpTool->DoMessage(message);
}
