/*
 * Installs itself as the global message server for as long as it lives, so that code under test
 * posts to it without being told. A posted message is reduced to its type and two data values and
 * appended to mPosted, where a test reads it in posting order. Nothing is delivered to any target,
 * and notifications are refused.
 */
#pragma once
#include "HBFrame/Halberd/cIHBMessage2Standard.h"
#include "HBFrame/Halberd/cIHBMessageServer2.h"
#include "HBFrame/Halberd/cJXMessage2Standard.h"
#include "HBFrame/Jaxell/tests/Uncounted.h"
#include "VQMLib/Windows/WLAccessors.h"

#include <vector>

// Message server 2 as the game's accessor finds it, keeping what is posted.
class cPostedMessages : public cUncounted<cIHBMessageServer2>
{
public:
    struct Posted
    {
        uint32 type;
        uint64 data1;
        uint64 data2;
        bool operator==(const Posted&) const = default;
    };

    cPostedMessages() { WL::spMS2 = this; }
    // Clears the accessor instead of restoring an earlier server, so two of these must not
    // overlap.
    ~cPostedMessages() { WL::spMS2 = nullptr; }

    bool MessageSend(cIHBMessage2*) override { return false; }
    // Expects a message that answers cIHBMessage2Standard, since the data is read through that
    // interface. Values are copied at once, so the message need not outlive the call.
    bool MessagePost(cIHBMessage2* message, bool) override
    {
        cJXAutoRefCount<cIHBMessage2Standard> standard;
        message->QueryInterface(cIHBMessage2Standard::kIID, standard.AsPPVoidParam());
        mPosted.push_back({message->GetType(), standard->GetData1(), standard->GetData2()});
        return true;
    }
    bool AddNotification(cIHBMessageTarget2*, uint32) override { return false; }
    bool RemoveNotification(cIHBMessageTarget2*, uint32) override { return false; }
    void GeneralMessagePostToTarget(cIHBMessage2*, cIHBMessageTarget2*) override {}
    void CancelGeneralMessagePostsToTarget(cIHBMessageTarget2*) override {}
    bool OnTick(uint32) override { return true; }
    uint32 GetMessageQueueSize() override { return 0; }
    void SetAlwaysClearQueueOnTick(bool) override {}
    uint32 GetRefCount() override { return 1; }
    bool CreateMessage(uint32 classID, uint32 iid, void** out) override
    {
        // Makes the standard message and refuses other class IDs, leaving the out-pointer
        // untouched.
        if (classID != cJXMessage2Standard::kCLSID)
            return false;
        cJXAutoRefCount<cIHBUnknown> message(ZADID_CreatecJXMessage2Standard());
        return message->QueryInterface(iid, out);
    }

    std::vector<Posted> mPosted;
};
