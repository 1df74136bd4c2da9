/*
 * Keeps update targets in a fast and a slow list and walks them under mLock. While mWalkDepth is
 * above zero, Register and Unregister only add to the pending lists, since changing a deque would
 * break the loop running over it. RunPass applies these changes when the outermost walk ends;
 * Enumerate, KillSounds and Clear raise the depth by hand and apply nothing.
 */
#include "HBFrame/Sound/cHBSndTargetLists.h"

#include "HBFrame/Jaxell/JaxellUnix/cJXLock.h"
#include "HBFrame/Sound/SndDrainFront.h"
#include "HBFrame/Sound/cIHBSnd.h"

#include <algorithm>
#include <vector>

namespace
{
void RemoveFirst(cHBSndTargetLists::List& list, cIHBSndUpdateTarget* target)
{
    auto found = std::find_if(list.begin(), list.end(),
                              [target](const cHBSndTargetLists::Target& entry)
                              { return static_cast<cIHBSndUpdateTarget*>(entry) == target; });
    if (found != list.end())
        list.erase(found);
}

// The earlier result comes in so that an empty list hands it back unchanged. If a fast target
// answered false and the slow list is empty, Enumerate answers false; a last slow target answering
// true would make it true.
bool EnumerateList(const cHBSndTargetLists::List& list, cIHBSndSys::TargetCallback callback, uint32 value,
                   void* context, bool result)
{
    for (const cHBSndTargetLists::Target& target : list)
    {
        result = callback(target, value, context);
        if (!result)
            break;
    }
    return result;
}

// The sounds among the targets; the lists keep them alive.
void CollectSounds(const cHBSndTargetLists::List& list, std::vector<cIHBSnd*>& sounds)
{
    for (const cHBSndTargetLists::Target& target : list)
    {
        cJXAutoRefCount<cIHBSnd> sound;
        if (target->QueryInterface(cIHBSnd::kIID, sound.AsPPVoidParam()) && sound)
            sounds.push_back(sound);
    }
}
} // namespace

template <class tWalk> void cHBSndTargetLists::Walk(tWalk walk)
{
    ++mWalkDepth;
    walk();
    // The depth must be zero before ApplyPending, or its Register and Unregister calls would queue
    // the changes again.
    if (--mWalkDepth == 0)
        ApplyPending();
}

void cHBSndTargetLists::Register(cIHBSndUpdateTarget* target, cIHBSndSys::SndCallbackInterval interval)
{
    cJXLock lock(mLock);
    const bool fast = interval == cIHBSndSys::kIntervalFast;
    // The lock is held for a whole walk, so a nonzero depth here means this thread is inside one.
    if (mWalkDepth != 0)
    {
        (fast ? mPendingFast : mPendingSlow).push_back(Target(target));
        return;
    }
    Unregister(target);
    (fast ? mFast : mSlow).push_back(Target(target));
}

void cHBSndTargetLists::Unregister(cIHBSndUpdateTarget* target)
{
    cJXLock lock(mLock);
    if (mWalkDepth != 0)
    {
        mPendingRemovals.push_back(Target(target));
        return;
    }
    RemoveFirst(mFast, target);
    RemoveFirst(mSlow, target);
}

bool cHBSndTargetLists::Enumerate(cIHBSndSys::TargetCallback callback, uint32 value, void* context)
{
    cJXLock lock(mLock);
    ++mWalkDepth;
    bool result = EnumerateList(mFast, callback, value, context, true);
    result = EnumerateList(mSlow, callback, value, context, result);
    --mWalkDepth;
    return result;
}

void cHBSndTargetLists::RunPass(int32 elapsedMs, const std::function<bool()>& slowDue)
{
    cJXLock lock(mLock);
    Walk(
        [&]
        {
            for (const Target& target : mFast)
                target->Update(elapsedMs);
            if (!slowDue())
                return;
            for (const Target& target : mSlow)
                target->Update(elapsedMs);
        });
}

void cHBSndTargetLists::ApplyPending()
{
    // Removals go first, so a target removed and then registered again in one walk stays
    // registered. One pending in both lists ends up slow, as that Register comes last.
    SndDrainFront(mPendingRemovals, [this](cIHBSndUpdateTarget* target) { Unregister(target); });
    SndDrainFront(mPendingFast,
                  [this](cIHBSndUpdateTarget* target) { Register(target, cIHBSndSys::kIntervalFast); });
    SndDrainFront(mPendingSlow,
                  [this](cIHBSndUpdateTarget* target) { Register(target, cIHBSndSys::kIntervalSlow); });
}

void cHBSndTargetLists::KillSounds()
{
    cJXLock lock(mLock);
    // A sound that unregisters itself from Kill only goes pending, so its list entry keeps the raw
    // pointer in sounds valid.
    ++mWalkDepth;
    std::vector<cIHBSnd*> sounds;
    CollectSounds(mFast, sounds);
    CollectSounds(mSlow, sounds);
    for (cIHBSnd* sound : sounds)
        sound->Kill();
    --mWalkDepth;
}

void cHBSndTargetLists::Clear()
{
    cJXLock lock(mLock);
    ++mWalkDepth;
    for (List* list : {&mFast, &mSlow, &mPendingFast, &mPendingSlow, &mPendingRemovals})
        list->clear();
    --mWalkDepth;
}
