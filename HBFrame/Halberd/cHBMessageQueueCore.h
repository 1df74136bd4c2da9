#pragma once
#include "HBFrame/Jaxell/JaxellUnix/cJXCriticalSection.h"
#include "HBFrame/Jaxell/JaxellUnix/cJXLock.h"
#include "HBFrame/Jaxell/JaxellUnix/cJXThreadSignal.h"

#include <algorithm>
#include <deque>
#include <iterator>
#include <utility>

// The locked double-ended list behind both message queues, for any entry
// type: held message references or message records copied by value. Every
// operation takes the lock, so producers on any thread may push while a
// consumer takes; a blocking take waits on a signal raised by a push onto
// an empty list. A list container keeps entries in place while others come
// and go, for queues that hand out pointers to queued entries.
template <class tEntry, template <class...> class tContainer = std::deque> class cHBMessageQueueCore
{
public:
    // The longest single wait of a blocking take before it looks again.
    static constexpr uint32 kBlockingWaitMilliseconds = 1000000;

    cHBMessageQueueCore() = default;
    cHBMessageQueueCore(const cHBMessageQueueCore&) = delete;
    cHBMessageQueueCore& operator=(const cHBMessageQueueCore&) = delete;

    void Push(tEntry entry, bool atFront)
    {
        cJXLock lock(mLock);
        const bool wasEmpty = mEntries.empty();
        if (atFront)
            mEntries.push_front(std::move(entry));
        else
            mEntries.push_back(std::move(entry));
        if (wasEmpty)
            mSignal.Signal();
    }

    uint32 Count() const
    {
        cJXLock lock(mLock);
        return static_cast<uint32>(mEntries.size());
    }

    // Calls visit with the front (back) entry while it stays queued.
    template <class tVisit> bool VisitEnd(bool back, tVisit&& visit) const
    {
        cJXLock lock(mLock);
        if (mEntries.empty())
            return false;
        visit(back ? mEntries.back() : mEntries.front());
        return true;
    }

    // Calls visit with the first entry that matches while it stays queued.
    template <class tMatch, class tVisit> bool VisitFirst(tMatch&& match, tVisit&& visit) const
    {
        cJXLock lock(mLock);
        auto found = std::find_if(mEntries.begin(), mEntries.end(), match);
        if (found == mEntries.end())
            return false;
        visit(*found);
        return true;
    }

    bool TakeEnd(bool back, tEntry& out)
    {
        cJXLock lock(mLock);
        if (mEntries.empty())
            return false;
        if (back)
        {
            out = std::move(mEntries.back());
            mEntries.pop_back();
        }
        else
        {
            out = std::move(mEntries.front());
            mEntries.pop_front();
        }
        return true;
    }

    template <class tMatch> bool TakeFirst(tMatch&& match, tEntry& out)
    {
        cJXLock lock(mLock);
        auto found = std::find_if(mEntries.begin(), mEntries.end(), match);
        return TakeAt(found, out);
    }

    template <class tMatch> bool TakeLast(tMatch&& match, tEntry& out)
    {
        cJXLock lock(mLock);
        auto found = std::find_if(mEntries.rbegin(), mEntries.rend(), match);
        return found != mEntries.rend() && TakeAt(std::prev(found.base()), out);
    }

    // Removals let go of the entry after the lock is left, so that a released
    // message may reach this queue again.
    template <class tMatch> bool RemoveFirst(tMatch&& match)
    {
        tEntry removed;
        return TakeFirst(match, removed);
    }

    template <class tMatch> bool RemoveLast(tMatch&& match)
    {
        tEntry removed;
        return TakeLast(match, removed);
    }

    // The removed entries go after the lock is left, so that a released
    // message may reach this queue again.
    template <class tMatch> uint32 RemoveAll(tMatch&& match)
    {
        tContainer<tEntry> removed;
        {
            cJXLock lock(mLock);
            auto keep = std::stable_partition(mEntries.begin(), mEntries.end(),
                                              [&](const tEntry& entry) { return !match(entry); });
            std::move(keep, mEntries.end(), std::back_inserter(removed));
            mEntries.erase(keep, mEntries.end());
        }
        return static_cast<uint32>(removed.size());
    }

    uint32 Clear()
    {
        return RemoveAll([](const tEntry&) { return true; });
    }

    // Waits until an entry can be taken. A taker that leaves entries behind
    // passes the wake-up on: a push signals only onto an empty list, so
    // another waiting taker would otherwise sleep with entries queued.
    void TakeEndBlocking(bool back, tEntry& out)
    {
        while (!TakeEnd(back, out))
            mSignal.TimedWait(kBlockingWaitMilliseconds);
        cJXLock lock(mLock);
        if (!mEntries.empty())
            mSignal.Signal();
    }

private:
    using Iterator = typename tContainer<tEntry>::iterator;

    bool TakeAt(Iterator position, tEntry& out)
    {
        if (position == mEntries.end())
            return false;
        out = std::move(*position);
        mEntries.erase(position);
        return true;
    }

    mutable cJXCriticalSection mLock;
    cJXThreadSignal mSignal;
    tContainer<tEntry> mEntries;
};
