#pragma once
#include "HBFrame/Halberd/cHBMessage.h"
#include "HBFrame/Jaxell/Objects/cIHBUnknown.h"

// A locked first-in-first-out queue of window messages, copied in and out
// by value and compared field by field.
class cIHBMessageQueue : public cIHBUnknown
{
public:
    static constexpr uint32 kIID = 0x298B2F5E;

    virtual void PushBack(const cHBMessage& message) = 0;
    virtual void PushFront(const cHBMessage& message) = 0;
    virtual bool RemoveFirstFound(const cHBMessage& message) = 0;
    virtual bool RemoveLastFound(const cHBMessage& message) = 0;
    virtual uint32 RemoveAllFound(const cHBMessage& message) = 0;
    virtual bool RemoveFirstFound(uint32 type) = 0;
    virtual bool RemoveLastFound(uint32 type) = 0;
    virtual uint32 RemoveAllFound(uint32 type) = 0;
    virtual uint32 RemoveAll() = 0;
    virtual uint32 PeekFrontType() = 0;
    virtual uint32 PeekBackType() = 0;
    virtual bool PeekAnywhereType(uint32 type) = 0;
    // The queued record itself, valid until it leaves the queue; null when empty.
    virtual const cHBMessage* PeekFrontMessage() = 0;
    virtual const cHBMessage* PeekBackMessage() = 0;
    virtual bool PeekAnywhereMessage(const cHBMessage& message) = 0;
    // Take the record out and answer its type; 0 when empty.
    virtual uint32 GetFrontType() = 0;
    virtual uint32 GetBackType() = 0;
    virtual bool GetAnywhereType(uint32 type) = 0;
    virtual bool GetFrontMessage(cHBMessage& out) = 0;
    virtual bool GetBackMessage(cHBMessage& out) = 0;
    virtual bool GetAnywhereMessage(const cHBMessage& message) = 0;
    virtual uint32 GetFrontTypeBlock() = 0;
    virtual uint32 GetBackTypeBlock() = 0;
    virtual bool GetFrontMessageBlock(cHBMessage& out) = 0;
    virtual bool GetBackMessageBlock(cHBMessage& out) = 0;
    virtual uint32 GetMessageCount() = 0;
};
