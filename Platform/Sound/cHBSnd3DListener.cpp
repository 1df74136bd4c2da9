/*
 * Holds the listener's position and orientation and the process's current listener. A move is
 * stored, then committed, which walks the sound list; each loaded sound then fetches the current
 * listener and copies its placement. The state lock is therefore never held during that walk.
 */
#include "Platform/Sound/cHBSnd3DListener.h"

#include "Platform/Sound/SndAxes.h"
#include "Platform/Sound/cHBSnd3DList.h"

namespace
{
std::mutex& CurrentLock()
{
    static std::mutex sLock;
    return sLock;
}

cJXAutoRefCount<cHBSnd3DListener>& CurrentListener()
{
    static cJXAutoRefCount<cHBSnd3DListener> sListener;
    return sListener;
}
} // namespace

cJXAutoRefCount<cHBSnd3DListener> cHBSnd3DListener::Current()
{
    std::lock_guard guard(CurrentLock());
    // The copy is made before the guard unlocks, so SetCurrent cannot drop the last reference in
    // between.
    return CurrentListener();
}

void cHBSnd3DListener::SetCurrent(cHBSnd3DListener* listener)
{
    // Declared outside the guarded block so that the old listener is let go, and perhaps deleted,
    // after the lock is free.
    cJXAutoRefCount<cHBSnd3DListener> previous;
    {
        std::lock_guard guard(CurrentLock());
        previous = CurrentListener();
        CurrentListener() = listener;
    }
}

bool cHBSnd3DListener::QueryInterface(uint32 iid, void** out)
{
    void* face = nullptr;
    if (iid == cIHBUnknown::kIID || iid == cIHBSnd3DListener::kIID)
        face = static_cast<cIHBSnd3DListener*>(this);
    else if (iid == cIHBSnd3DListenerEx::kIID)
        face = static_cast<cIHBSnd3DListenerEx*>(this);
    return mRefCount.Hand(face, out);
}

uint32 cHBSnd3DListener::AddRef()
{
    return mRefCount.Add();
}

uint32 cHBSnd3DListener::Release()
{
    if (const uint32 left = mRefCount.Drop())
        return left;
    delete this;
    return 0;
}

bool cHBSnd3DListener::Init()
{
    std::lock_guard guard(mStateLock);
    mPlacement = {};
    mChanged = true;
    return true;
}

bool cHBSnd3DListener::SetPosition(float x, float y, float z)
{
    {
        std::lock_guard guard(mStateLock);
        mPlacement.position = SndAxes::FromCaller(x, y, z);
        mChanged = true;
    }
    // Also applies an orientation set earlier and not yet committed.
    CommitDeferredSettings();
    return true;
}

bool cHBSnd3DListener::SetOrientation(float frontX, float frontY, float frontZ, float topX, float topY,
                                      float topZ)
{
    std::lock_guard guard(mStateLock);
    mPlacement.front = SndAxes::FromCaller(frontX, frontY, frontZ);
    mPlacement.top = SndAxes::FromCaller(topX, topY, topZ);
    // Only recorded: sounds are re-panned at the next CommitDeferredSettings or SetPosition.
    mChanged = true;
    return true;
}

void cHBSnd3DListener::CommitDeferredSettings()
{
    {
        std::lock_guard guard(mStateLock);
        if (!mChanged)
            return;
    }
    // Runs unlocked because each sound calls Placement, which takes the state lock, and a sound
    // being moved on another thread takes it while holding its own lock.
    cHBSnd3DList::Instance().UpdateLoaded();
    std::lock_guard guard(mStateLock);
    mChanged = false;
}

cHBSnd3DListener::tPlacement cHBSnd3DListener::Placement()
{
    std::lock_guard guard(mStateLock);
    return mPlacement;
}
