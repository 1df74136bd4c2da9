#pragma once
#include "HBFrame/Halberd/cIHBMessageTarget2.h"

// The publish-and-subscribe bus for message-2 messages. Targets subscribe by
// type; type 0 subscribers receive every message.
class cIHBMessageServer2 : public cIHBUnknown
{
public:
    static constexpr uint32 kIID = 0x652294C7;
    static constexpr uint32 kServiceID = 0x04FA845B;

    // Delivers at once, on the caller's thread.
    virtual bool MessageSend(cIHBMessage2* message) = 0;
    // Queues the message for the server's next tick; any thread may post.
    virtual bool MessagePost(cIHBMessage2* message, bool atFront) = 0;
    virtual bool AddNotification(cIHBMessageTarget2* target, uint32 type) = 0;
    virtual bool RemoveNotification(cIHBMessageTarget2* target, uint32 type) = 0;
    // Delivers to that one target at the next tick.
    virtual void GeneralMessagePostToTarget(cIHBMessage2* message, cIHBMessageTarget2* target) = 0;
    virtual void CancelGeneralMessagePostsToTarget(cIHBMessageTarget2* target) = 0;
    virtual bool OnTick(uint32 count) = 0;
    virtual uint32 GetMessageQueueSize() = 0;
    virtual void SetAlwaysClearQueueOnTick(bool always) = 0;
    virtual uint32 GetRefCount() = 0;
    virtual bool CreateMessage(uint32 classID, uint32 iid, void** out) = 0;
};
