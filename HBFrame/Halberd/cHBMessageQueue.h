#pragma once
#include "HBFrame/Halberd/cHBMessageQueueCore.h"
#include "HBFrame/Halberd/cIHBMessageQueue.h"
#include "HBFrame/Jaxell/Objects/cJXCountedObject.h"

#include <list>

// A reference-counted queue of window-message records.
class cHBMessageQueue : public cJXCountedObject<cHBMessageQueue, eJXLastRelease::kDelete, cIHBMessageQueue>
{
public:
    cHBMessageQueue() = default;
    ~cHBMessageQueue() override = default;

    void PushBack(const cHBMessage& message) override;
    void PushFront(const cHBMessage& message) override;
    bool RemoveFirstFound(const cHBMessage& message) override;
    bool RemoveLastFound(const cHBMessage& message) override;
    uint32 RemoveAllFound(const cHBMessage& message) override;
    bool RemoveFirstFound(uint32 type) override;
    bool RemoveLastFound(uint32 type) override;
    uint32 RemoveAllFound(uint32 type) override;
    uint32 RemoveAll() override;
    uint32 PeekFrontType() override;
    uint32 PeekBackType() override;
    bool PeekAnywhereType(uint32 type) override;
    const cHBMessage* PeekFrontMessage() override;
    const cHBMessage* PeekBackMessage() override;
    bool PeekAnywhereMessage(const cHBMessage& message) override;
    uint32 GetFrontType() override;
    uint32 GetBackType() override;
    bool GetAnywhereType(uint32 type) override;
    bool GetFrontMessage(cHBMessage& out) override;
    bool GetBackMessage(cHBMessage& out) override;
    bool GetAnywhereMessage(const cHBMessage& message) override;
    uint32 GetFrontTypeBlock() override;
    uint32 GetBackTypeBlock() override;
    bool GetFrontMessageBlock(cHBMessage& out) override;
    bool GetBackMessageBlock(cHBMessage& out) override;
    uint32 GetMessageCount() override;

private:
    uint32 TakeType(bool back);
    const cHBMessage* PeekEnd(bool back);
    uint32 BlockForType(bool back);

    // A list keeps peeked records in place while others are removed.
    cHBMessageQueueCore<cHBMessage, std::list> mCore;
};
