#pragma once
#include "HBFrame/Halberd/cIHBMessageQueueManager2.h"
#include "HBFrame/Jaxell/JaxellUnix/cJXCriticalSection.h"
#include "HBFrame/Jaxell/Objects/cJXAddedFaces.h"
#include "HBFrame/Jaxell/Objects/cJXAutoRefCount.h"
#include "HBFrame/Jaxell/Objects/cJXSystemService.h"

#include <map>

// The queue manager service: named message queues, any thread.
class cHBMessageQueueManager2
    : public cJXAddedFaces<cHBMessageQueueManager2, cJXSystemService, cIHBMessageQueueManager2>
{
public:
    static constexpr uint32 kCLSID = 0x452294DF;
    static constexpr uint32 kServiceID = 0x64FA8434;
    static constexpr int32 kPriority = 5000000;

    cHBMessageQueueManager2();
    ~cHBMessageQueueManager2() override = default;

    bool GetQueue(uint32 id, cIHBMessageQueue2** out) override;
    bool AddQueue(uint32 id) override;
    bool AddQueue(uint32 id, cIHBMessageQueue2* queue) override;
    bool RemoveQueue(uint32 id) override;
    bool RemoveQueue(cIHBMessageQueue2* queue) override;
    bool RemoveAllQueues() override;
    uint32 GetQueueCount() override;

private:
    using QueueMap = std::map<uint32, cJXAutoRefCount<cIHBMessageQueue2>>;

    cJXCriticalSection mLock;
    QueueMap mQueues;
};
