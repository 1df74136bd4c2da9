/*
 * Offers each event to the handlers in list order until one consumes it. Dispatch raises a depth
 * count during its walk, and Register and Unregister queue their change while that count is not 0.
 * ApplyPending later passes the queued changes to the same two methods.
 */
#include "HBFrame/Sound/cHBSndHandlerList.h"

#include "HBFrame/Jaxell/JaxellUnix/cJXLock.h"
#include "HBFrame/Sound/SndDrainFront.h"

#include <algorithm>

void cHBSndHandlerList::Register(cIHBSndEventHandler* handler)
{
    cJXLock lock(mLock);
    if (mDispatchDepth != 0)
    {
        mPendingRegistrations.push_front(Handler(handler));
        return;
    }
    // Moves a handler already listed to the front. The nested call enters mLock again, so the lock
    // must allow that on one thread.
    Unregister(handler);
    mHandlers.push_front(Handler(handler));
}

void cHBSndHandlerList::Unregister(cIHBSndEventHandler* handler)
{
    cJXLock lock(mLock);
    if (mDispatchDepth != 0)
    {
        mPendingRemovals.push_back(Handler(handler));
        return;
    }
    auto found = std::find_if(mHandlers.begin(), mHandlers.end(),
                              [handler](const Handler& entry)
                              { return static_cast<cIHBSndEventHandler*>(entry) == handler; });
    if (found != mHandlers.end())
        mHandlers.erase(found);
}

bool cHBSndHandlerList::Dispatch(cIHBSndEventStd* event)
{
    cJXLock lock(mLock);
    ++mDispatchDepth;
    const bool consumed = AskEach(event);
    // The count must be 0 before ApplyPending, or the changes would be queued again. A nested walk
    // goes from 2 to 1 and leaves them to the outer one.
    if (--mDispatchDepth == 0)
        ApplyPending();
    return consumed;
}

bool cHBSndHandlerList::AskEach(cIHBSndEventStd* event)
{
    for (const Handler& handler : mHandlers)
        if (handler->DoEvent(event))
            return true;
    return false;
}

void cHBSndHandlerList::ApplyPending()
{
    SndDrainFront(mPendingRegistrations, [this](const Handler& handler) { Register(handler); });
    SndDrainFront(mPendingRemovals, [this](const Handler& handler) { Unregister(handler); });
}

void cHBSndHandlerList::Clear()
{
    cJXLock lock(mLock);
    // Releasing a handler may run its destructor; an Unregister made there is then queued and does
    // not touch the list being cleared.
    ++mDispatchDepth;
    mHandlers.clear();
    mPendingRegistrations.clear();
    mPendingRemovals.clear();
    --mDispatchDepth;
}

uint32 cHBSndHandlerList::Count()
{
    cJXLock lock(mLock);
    return static_cast<uint32>(mHandlers.size());
}
