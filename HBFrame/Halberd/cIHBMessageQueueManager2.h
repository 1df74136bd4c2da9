#pragma once
#include "HBFrame/Halberd/cIHBMessageQueue2.h"

// Keeps message queues under 32-bit IDs for whoever needs to share one.
class cIHBMessageQueueManager2 : public cIHBUnknown
{
public:
    static constexpr uint32 kIID = 0x652294BC;

    virtual bool GetQueue(uint32 id, cIHBMessageQueue2** out) = 0;
    virtual bool AddQueue(uint32 id) = 0;
    virtual bool AddQueue(uint32 id, cIHBMessageQueue2* queue) = 0;
    virtual bool RemoveQueue(uint32 id) = 0;
    virtual bool RemoveQueue(cIHBMessageQueue2* queue) = 0;
    virtual bool RemoveAllQueues() = 0;
    virtual uint32 GetQueueCount() = 0;
};
