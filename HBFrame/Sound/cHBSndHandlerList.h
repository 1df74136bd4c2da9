#pragma once
#include "HBFrame/Jaxell/JaxellUnix/cJXCriticalSection.h"
#include "HBFrame/Jaxell/Objects/cJXAutoRefCount.h"
#include "HBFrame/Sound/cIHBSndEventHandler.h"

#include <atomic>
#include <deque>

// The sound system's event handlers, asked newest first. A walk holds the
// list's lock, so other threads wait for it; changes made from inside a
// walk, on the walking thread, are kept aside and applied when the
// outermost walk ends.
class cHBSndHandlerList
{
public:
    using Handler = cJXAutoRefCount<cIHBSndEventHandler>;

    // Puts the handler at the front, never twice.
    void Register(cIHBSndEventHandler* handler);
    void Unregister(cIHBSndEventHandler* handler);
    // True when a handler consumed the event.
    bool Dispatch(cIHBSndEventStd* event);
    void Clear();
    uint32 Count();

private:
    bool AskEach(cIHBSndEventStd* event);
    void ApplyPending();

    cJXCriticalSection mLock;
    std::deque<Handler> mHandlers;
    std::deque<Handler> mPendingRegistrations; // newest at the front
    std::deque<Handler> mPendingRemovals;      // oldest at the front
    std::atomic<int32> mDispatchDepth{0};
};
