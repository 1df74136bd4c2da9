#pragma once
#include "HBFrame/Halberd/cIHBMessage2.h"

// A locked first-in-first-out queue of messages. Comparisons by message use
// the queued message's operator== with the given one.
class cIHBMessageQueue2 : public cIHBUnknown
{
public:
    static constexpr uint32 kIID = 0xA52294CD;

    virtual void PushBack(cIHBMessage2* message) = 0;
    virtual void PushFront(cIHBMessage2* message) = 0;
    virtual bool RemoveFirstFound(const cIHBMessage2& message) = 0;
    virtual bool RemoveLastFound(const cIHBMessage2& message) = 0;
    virtual uint32 RemoveAllFound(const cIHBMessage2& message) = 0;
    virtual bool RemoveFirstFound(uint32 type) = 0;
    virtual bool RemoveLastFound(uint32 type) = 0;
    virtual uint32 RemoveAllFound(uint32 type) = 0;
    virtual uint32 RemoveAll() = 0;
    virtual uint32 PeekFrontType() = 0;
    virtual uint32 PeekBackType() = 0;
    virtual bool PeekAnywhereType(uint32 type) = 0;
    // The peeks hand out a reference and leave the message queued.
    virtual bool PeekFrontMessage(cIHBMessage2** out) = 0;
    virtual bool PeekBackMessage(cIHBMessage2** out) = 0;
    virtual bool PeekAnywhereMessage(const cIHBMessage2& message, cIHBMessage2** out) = 0;
    // The gets take the message out and hand over the queue's reference.
    virtual bool GetFrontMessage(cIHBMessage2** out) = 0;
    virtual bool GetBackMessage(cIHBMessage2** out) = 0;
    virtual bool GetFrontMessageBlock(cIHBMessage2** out) = 0;
    virtual bool GetBackMessageBlock(cIHBMessage2** out) = 0;
    virtual uint32 GetMessageCount() = 0;
    virtual bool GetAnywhereMessage(const cIHBMessage2& message, cIHBMessage2** out) = 0;
};
