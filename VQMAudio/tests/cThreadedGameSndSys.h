#pragma once
#include "HBFrame/Sound/cHBSndHandlerList.h"
#include "HBFrame/Sound/cIHBSndPropertyCache.h"
#include "VQMAudio/tests/cFakeGameSndSys.h"

#include <chrono>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>
#include <vector>

// A sound system with an update thread of its own, as the game's has: posted
// events queue up and the thread carries them out in turn, and an event done
// at once runs on the caller's thread; both walk the real handler list under
// the system's lock. Every posted event is also kept, to be read back.
class cThreadedGameSndSys : public cFakeGameSndSys
{
public:
    struct tPosted
    {
        uint32 id;
        uint32 data[4];
    };

    ~cThreadedGameSndSys() override { StopThread(); }

    void StartThread()
    {
        mbRunning = true;
        mThread = std::thread([this] { Run(); });
    }
    void StopThread()
    {
        {
            std::lock_guard lock(mQueueLock);
            mbRunning = false;
        }
        mQueued.notify_all();
        if (mThread.joinable())
            mThread.join();
    }
    // Waits until the thread has carried out every event posted so far.
    void WaitUntilDone()
    {
        std::unique_lock lock(mQueueLock);
        mDone.wait_for(lock, std::chrono::seconds(10), [this] { return mQueue.empty() && !mbBusy; });
    }

    using cFakeGameSndSys::DoEvent;
    bool DoEvent(cIHBSndEventStd* event) override
    {
        std::lock_guard lock(mSystemLock);
        return mHandlers.Dispatch(event);
    }
    bool PostEvent(uint32 eventId, uint32 data1, uint32 data2, uint32 data3, uint32 data4) override
    {
        std::lock_guard lock(mQueueLock);
        mQueue.push_back({eventId, {data1, data2, data3, data4}});
        mPosted.push_back(mQueue.back());
        mQueued.notify_one();
        return true;
    }
    bool RegisterEventHandler(cIHBSndEventHandler* handler) override
    {
        mHandlers.Register(handler);
        return true;
    }
    bool UnregisterEventHandler(cIHBSndEventHandler* handler) override
    {
        mHandlers.Unregister(handler);
        return true;
    }
    using cFakeGameSndSys::GetSndPropertyCache;
    cIHBSndPropertyCache* GetSndPropertyCache() override { return mpCache; }

    std::vector<tPosted> PostedOf(uint32 eventId)
    {
        std::lock_guard lock(mQueueLock);
        std::vector<tPosted> found;
        for (const tPosted& event : mPosted)
            if (event.id == eventId)
                found.push_back(event);
        return found;
    }

    cIHBSndPropertyCache* mpCache = nullptr;

private:
    void Run()
    {
        std::unique_lock lock(mQueueLock);
        while (true)
        {
            mQueued.wait(lock, [this] { return !mQueue.empty() || !mbRunning; });
            if (mQueue.empty())
                return;
            const tPosted next = mQueue.front();
            mQueue.pop_front();
            mbBusy = true;
            lock.unlock();
            DoEvent(next.id, next.data[0], next.data[1], next.data[2], next.data[3]);
            lock.lock();
            mbBusy = false;
            mDone.notify_all();
        }
    }

    std::recursive_mutex mSystemLock;
    cHBSndHandlerList mHandlers;
    std::mutex mQueueLock;
    std::condition_variable mQueued;
    std::condition_variable mDone;
    std::deque<tPosted> mQueue;
    std::vector<tPosted> mPosted;
    bool mbRunning = false;
    bool mbBusy = false;
    std::thread mThread;
};
