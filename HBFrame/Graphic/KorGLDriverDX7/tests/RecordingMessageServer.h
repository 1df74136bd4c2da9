/*
 * Accepts messages without delivering them: each one sent or posted leaves only its type in a
 * list, in call order, for a test to read.
 */
#pragma once
#include "HBFrame/Halberd/cIHBMessage2.h"
#include "HBFrame/Halberd/cIHBMessageServer2.h"

#include <vector>

// Keeps the type of every message posted.
class RecordingMessageServer : public cIHBMessageServer2
{
public:
    bool QueryInterface(uint32, void**) override { return false; }
    // The count is a constant and Release deletes nothing, so the server can be a plain member of
    // another object.
    uint32 AddRef() override { return 1; }
    uint32 Release() override { return 1; }
    // Sending takes the posting path, so the list does not tell the two apart.
    bool MessageSend(cIHBMessage2* message) override { return MessagePost(message, false); }
    bool MessagePost(cIHBMessage2* message, bool) override
    {
        posted.push_back(message->GetType());
        return true;
    }
    bool AddNotification(cIHBMessageTarget2*, uint32) override { return true; }
    bool RemoveNotification(cIHBMessageTarget2*, uint32) override { return true; }
    void GeneralMessagePostToTarget(cIHBMessage2*, cIHBMessageTarget2*) override {}
    void CancelGeneralMessagePostsToTarget(cIHBMessageTarget2*) override {}
    bool OnTick(uint32) override { return true; }
    uint32 GetMessageQueueSize() override { return 0; }
    void SetAlwaysClearQueueOnTick(bool) override {}
    uint32 GetRefCount() override { return 1; }
    bool CreateMessage(uint32, uint32, void**) override { return false; }

    std::vector<uint32> posted;
};
