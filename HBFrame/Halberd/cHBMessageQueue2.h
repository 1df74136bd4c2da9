#pragma once
#include "HBFrame/Halberd/cHBMessageQueueCore.h"
#include "HBFrame/Halberd/cIHBMessageQueue2.h"
#include "HBFrame/Jaxell/Objects/cJXAutoRefCount.h"
#include "HBFrame/Jaxell/Objects/cJXCountedObject.h"

// A reference-counted queue of held message references.
class cHBMessageQueue2 : public cJXCountedObject<cHBMessageQueue2, eJXLastRelease::kDelete, cIHBMessageQueue2>
{
public:
    using Entry = cJXAutoRefCount<cIHBMessage2>;

    cHBMessageQueue2() = default;
    ~cHBMessageQueue2() override = default;

    void PushBack(cIHBMessage2* message) override;
    void PushFront(cIHBMessage2* message) override;
    bool RemoveFirstFound(const cIHBMessage2& message) override;
    bool RemoveLastFound(const cIHBMessage2& message) override;
    uint32 RemoveAllFound(const cIHBMessage2& message) override;
    bool RemoveFirstFound(uint32 type) override;
    bool RemoveLastFound(uint32 type) override;
    uint32 RemoveAllFound(uint32 type) override;
    uint32 RemoveAll() override;
    uint32 PeekFrontType() override;
    uint32 PeekBackType() override;
    bool PeekAnywhereType(uint32 type) override;
    bool PeekFrontMessage(cIHBMessage2** out) override;
    bool PeekBackMessage(cIHBMessage2** out) override;
    bool PeekAnywhereMessage(const cIHBMessage2& message, cIHBMessage2** out) override;
    bool GetFrontMessage(cIHBMessage2** out) override;
    bool GetBackMessage(cIHBMessage2** out) override;
    bool GetFrontMessageBlock(cIHBMessage2** out) override;
    bool GetBackMessageBlock(cIHBMessage2** out) override;
    uint32 GetMessageCount() override;
    bool GetAnywhereMessage(const cIHBMessage2& message, cIHBMessage2** out) override;

    // The underlying list, for the server that owns its post queue.
    cHBMessageQueueCore<Entry>& Core() { return mCore; }

private:
    cHBMessageQueueCore<Entry> mCore;
};
