#include "HBFrame/Halberd/cHBMessageQueueManager2.h"

#include "HBFrame/Halberd/cHBMessageQueue2.h"
#include "HBFrame/Jaxell/JaxellUnix/cJXLock.h"

#include <algorithm>

cHBMessageQueueManager2::cHBMessageQueueManager2() : cJXAddedFaces(kServiceID, kPriority) {}

bool cHBMessageQueueManager2::GetQueue(uint32 id, cIHBMessageQueue2** out)
{
    cJXLock lock(mLock);
    auto found = mQueues.find(id);
    *out = found == mQueues.end() ? nullptr : static_cast<cIHBMessageQueue2*>(found->second);
    if (*out)
        (*out)->AddRef();
    return *out != nullptr;
}

bool cHBMessageQueueManager2::AddQueue(uint32 id)
{
    return AddQueue(id, new cHBMessageQueue2);
}

bool cHBMessageQueueManager2::AddQueue(uint32 id, cIHBMessageQueue2* queue)
{
    // Holding the queue first frees a new one that is refused.
    cJXAutoRefCount<cIHBMessageQueue2> held(queue);
    if (!queue)
        return false;
    cJXLock lock(mLock);
    return mQueues.try_emplace(id, std::move(held)).second;
}

bool cHBMessageQueueManager2::RemoveQueue(uint32 id)
{
    cJXAutoRefCount<cIHBMessageQueue2> removed;
    cJXLock lock(mLock);
    auto found = mQueues.find(id);
    if (found == mQueues.end())
        return false;
    removed = std::move(found->second);
    mQueues.erase(found);
    return true;
}

bool cHBMessageQueueManager2::RemoveQueue(cIHBMessageQueue2* queue)
{
    cJXLock lock(mLock);
    auto found = std::find_if(mQueues.begin(), mQueues.end(),
                              [queue](const QueueMap::value_type& entry) { return entry.second == queue; });
    return found != mQueues.end() && RemoveQueue(found->first);
}

bool cHBMessageQueueManager2::RemoveAllQueues()
{
    QueueMap removed;
    cJXLock lock(mLock);
    removed.swap(mQueues);
    return true;
}

uint32 cHBMessageQueueManager2::GetQueueCount()
{
    cJXLock lock(mLock);
    return static_cast<uint32>(mQueues.size());
}
