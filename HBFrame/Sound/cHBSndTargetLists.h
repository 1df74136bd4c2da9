#pragma once
#include "HBFrame/Jaxell/JaxellUnix/cJXCriticalSection.h"
#include "HBFrame/Jaxell/Objects/cJXAutoRefCount.h"
#include "HBFrame/Sound/cIHBSndSys.h"
#include "HBFrame/Sound/cIHBSndUpdateTarget.h"

#include <atomic>
#include <deque>
#include <functional>

class cIHBSnd;

// The sound system's update targets: the fast ones, updated every update,
// and the slow ones, updated when their period has passed. A walk holds the
// lists' lock; changes made from inside a walk on the walking thread wait
// in pending lists until the outermost walk ends.
class cHBSndTargetLists
{
public:
    using Target = cJXAutoRefCount<cIHBSndUpdateTarget>;
    using List = std::deque<Target>;

    // A target joins the back of its list, never twice.
    void Register(cIHBSndUpdateTarget* target, cIHBSndSys::SndCallbackInterval interval);
    void Unregister(cIHBSndUpdateTarget* target);
    // Fast targets, then slow ones; a false answer ends the walk of its list
    // only. Answers the last answer, true when there was no target.
    bool Enumerate(cIHBSndSys::TargetCallback callback, uint32 value, void* context);
    // Updates the fast targets, then the slow ones when slowDue says so, and
    // applies what was registered or removed meanwhile.
    void RunPass(int32 elapsedMs, const std::function<bool()>& slowDue);
    // Kills every target that is a sound, fast ones first.
    void KillSounds();
    void Clear();

private:
    // Runs the walk with the depth raised and applies the pending changes
    // when it was the outermost one.
    template <class tWalk> void Walk(tWalk walk);
    void ApplyPending();

    cJXCriticalSection mLock;
    List mFast;
    List mSlow;
    List mPendingFast;
    List mPendingSlow;
    List mPendingRemovals;
    std::atomic<int32> mWalkDepth{0};
};
