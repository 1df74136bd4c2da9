#pragma once
#include "HBFrame/Halberd/cHBMessageQueueCore.h"
#include "HBFrame/Halberd/cIHBFrameWork.h"
#include "HBFrame/Jaxell/Objects/JXFramework.h"
#include "HBFrame/Jaxell/Objects/cIHBSystemService.h"
#include "HBFrame/Jaxell/Objects/cJXAutoRefCount.h"

#include <algorithm>
#include <deque>
#include <unordered_map>
#include <utility>
#include <vector>

// The publish-and-subscribe machinery both message servers share. tTraits
// names the target interface, what the queues keep of a message (Held),
// what a target receives (Argument), how to read a message's type, and
// whether type 0 subscribers receive every message (kCatchAll).
//
// Three recursive locks guard the subscriptions, the post queue and the
// general posts; none is held while a target runs, so a target may send,
// post, subscribe or unsubscribe from inside its handler on any thread.
template <class tTraits> class cHBMessageServerCore
{
public:
    using Target = typename tTraits::Target;
    using Held = typename tTraits::Held;
    using Argument = typename tTraits::Argument;

    cHBMessageServerCore() = default;
    cHBMessageServerCore(const cHBMessageServerCore&) = delete;
    cHBMessageServerCore& operator=(const cHBMessageServerCore&) = delete;

    ~cHBMessageServerCore()
    {
        SubscriptionTable subscribers;
        {
            cJXLock lock(mSubscriptionLock);
            subscribers.swap(mSubscribers);
        }
    }

    // Delivers to a copy of the subscriber lists taken under the lock:
    // changes made meanwhile reach the table at once but not this send.
    bool Send(Argument message)
    {
        std::vector<TargetRef> targets;
        {
            cJXLock lock(mSubscriptionLock);
            ApplyPendingChanges();
            ++mSubscriptionDepth;
            // Type 0 is the catch-all where there is one; where there is
            // none, a message of type 0 reaches nobody.
            const uint32 type = tTraits::TypeOf(message);
            if (type != 0)
                CopySubscribers(type, targets);
            if (tTraits::kCatchAll)
                CopySubscribers(0, targets);
            --mSubscriptionDepth;
        }
        for (const TargetRef& target : targets)
            target->DoMessage(message);
        return true;
    }

    bool ChangeSubscription(Target* target, uint32 type, bool add)
    {
        cJXLock lock(mSubscriptionLock);
        // A change made while the table is in use on this thread (a target
        // released during a change may unsubscribe itself) waits its turn.
        mPendingChanges.push_back({add, TargetRef(target), type});
        if (mSubscriptionDepth == 0)
            ApplyPendingChanges();
        return true;
    }

    void Post(Held message, bool atFront)
    {
        cJXLock lock(mPostLock);
        mPostQueue.Push(std::move(message), atFront);
    }

    uint32 QueueSize() const
    {
        cJXLock lock(mPostLock);
        return mPostQueue.Count();
    }

    void SetAlwaysClearQueueOnTick(bool always)
    {
        cJXLock lock(mPostLock);
        mbAlwaysClearQueueOnTick = always;
    }

    void GeneralPostToTarget(Held message, Target* target)
    {
        cJXLock lock(mGeneralPostLock);
        mGeneralPosts.push_back({TargetRef(target), std::move(message)});
    }

    void CancelGeneralPostsToTarget(Target* target)
    {
        std::deque<GeneralPost> cancelled;
        cJXLock lock(mGeneralPostLock);
        auto keep =
            std::stable_partition(mGeneralPosts.begin(), mGeneralPosts.end(),
                                  [target](const GeneralPost& post) { return post.target != target; });
        std::move(keep, mGeneralPosts.end(), std::back_inserter(cancelled));
        mGeneralPosts.erase(keep, mGeneralPosts.end());
    }

    // With always-clear on, the queue is drained including posts made during
    // this tick; otherwise only what was queued when the tick began is sent.
    void Tick()
    {
        DrainPostQueue();
        bool generalPostsWaiting;
        {
            cJXLock lock(mGeneralPostLock);
            generalPostsWaiting = !mGeneralPosts.empty();
        }
        if (generalPostsWaiting)
            SendGeneralPosts();
    }

    // A server is ticked by the framework; without one there is nothing to join.
    static bool JoinTick(cIHBSystemService* server)
    {
        cIHBFrameWork* framework = JXGetFramework();
        return framework != nullptr && framework->AddToTick(server);
    }

    static bool LeaveTick(cIHBSystemService* server)
    {
        cIHBFrameWork* framework = JXGetFramework();
        return framework == nullptr || framework->RemoveFromTick(server);
    }

private:
    using TargetRef = cJXAutoRefCount<Target>;
    using SubscriptionTable = std::unordered_map<uint32, std::vector<TargetRef>>;

    struct PendingChange
    {
        bool add;
        TargetRef target;
        uint32 type;
    };

    struct GeneralPost
    {
        TargetRef target;
        Held message;
    };

    void CopySubscribers(uint32 type, std::vector<TargetRef>& targets) const
    {
        auto found = mSubscribers.find(type);
        if (found != mSubscribers.end())
            targets.insert(targets.end(), found->second.begin(), found->second.end());
    }

    // Under the subscription lock. Each change lets go of its references
    // while the depth is raised, so a target destroyed by it that changes
    // its own subscriptions only adds to the list being worked through.
    void ApplyPendingChanges()
    {
        ++mSubscriptionDepth;
        while (!mPendingChanges.empty())
        {
            PendingChange change = std::move(mPendingChanges.front());
            mPendingChanges.pop_front();
            TargetRef removed = change.add ? Subscribe(change) : Unsubscribe(change);
        }
        --mSubscriptionDepth;
    }

    TargetRef Subscribe(PendingChange& change)
    {
        std::vector<TargetRef>& targets = mSubscribers[change.type];
        if (std::find(targets.begin(), targets.end(), change.target) == targets.end())
            targets.push_back(std::move(change.target));
        return {};
    }

    // Hands the removed reference back so that it goes after the table is
    // consistent again.
    TargetRef Unsubscribe(const PendingChange& change)
    {
        auto found = mSubscribers.find(change.type);
        if (found == mSubscribers.end())
            return {};
        std::vector<TargetRef>& targets = found->second;
        auto entry = std::find(targets.begin(), targets.end(), change.target);
        if (entry == targets.end())
            return {};
        TargetRef removed = std::move(*entry);
        targets.erase(entry);
        if (targets.empty())
            mSubscribers.erase(found);
        return removed;
    }

    void DrainPostQueue()
    {
        Held message;
        uint64 limit;
        {
            cJXLock lock(mPostLock);
            limit = mDispatchedCount + mPostQueue.Count();
            if (!mPostQueue.TakeEnd(false, message))
                return;
        }
        for (;;)
        {
            {
                cJXLock lock(mPostLock);
                ++mDispatchedCount;
            }
            Send(message);
            message = Held();
            cJXLock lock(mPostLock);
            if (!mbAlwaysClearQueueOnTick && mDispatchedCount >= limit)
                return;
            if (!mPostQueue.TakeEnd(false, message))
                return;
        }
    }

    // A batch delivers, oldest first, the general posts pending when it
    // began; a batch started from inside a delivery (a target pumping the
    // server) carries on the same count, and later posts wait for the next
    // tick.
    void SendGeneralPosts()
    {
        GeneralPost post;
        if (!StartGeneralBatch(post))
            return;
        do
            post.target->DoMessage(post.message);
        while (ContinueGeneralBatch(post));
    }

    bool StartGeneralBatch(GeneralPost& post)
    {
        cJXLock lock(mGeneralPostLock);
        if (mGeneralBatchRemaining > 0)
            --mGeneralBatchRemaining;
        else if (mGeneralPosts.empty())
            return false;
        else
            mGeneralBatchRemaining = static_cast<int32>(mGeneralPosts.size()) - 1;
        return TakeGeneralPost(post);
    }

    bool ContinueGeneralBatch(GeneralPost& post)
    {
        cJXLock lock(mGeneralPostLock);
        if (mGeneralBatchRemaining <= 0)
            return false;
        --mGeneralBatchRemaining;
        return TakeGeneralPost(post);
    }

    // Under the general-post lock.
    bool TakeGeneralPost(GeneralPost& post)
    {
        if (mGeneralPosts.empty())
        {
            // Cancelled posts emptied the list early: nothing of this batch is left.
            mGeneralBatchRemaining = 0;
            return false;
        }
        post = std::move(mGeneralPosts.front());
        mGeneralPosts.pop_front();
        return true;
    }

    mutable cJXCriticalSection mSubscriptionLock;
    mutable cJXCriticalSection mPostLock;
    mutable cJXCriticalSection mGeneralPostLock;
    cHBMessageQueueCore<Held> mPostQueue;
    uint64 mDispatchedCount = 0;
    bool mbAlwaysClearQueueOnTick = true;
    int32 mSubscriptionDepth = 0;
    std::deque<PendingChange> mPendingChanges;
    SubscriptionTable mSubscribers;
    int32 mGeneralBatchRemaining = 0;
    std::deque<GeneralPost> mGeneralPosts;
};
