#pragma once
#include "HBFrame/HBWin/Window/cIHBMessageTarget.h"

// The bus for window messages. Targets subscribe by exact type: type 0 is
// an ordinary type, not a catch-all.
class cIHBMessageServer : public cIHBUnknown
{
public:
    static constexpr uint32 kIID = 0xC1085722;
    static constexpr uint32 kServiceID = 0x64063387;

    virtual bool MessageSend(const cHBMessage& message) = 0;
    virtual bool MessagePost(const cHBMessage& message, bool atFront) = 0;
    virtual bool AddNotification(cIHBMessageTarget* target, uint32 type) = 0;
    virtual bool RemoveNotification(cIHBMessageTarget* target, uint32 type) = 0;
    virtual void GeneralMessagePostToTarget(const cHBMessage& message, cIHBMessageTarget* target) = 0;
    virtual void CancelGeneralMessagePostsToTarget(cIHBMessageTarget* target) = 0;
    virtual bool OnTick(uint32 count) = 0;
    virtual uint32 GetMessageQueueSize() = 0;
    virtual void SetAlwaysClearQueueOnTick(bool always) = 0;
};
