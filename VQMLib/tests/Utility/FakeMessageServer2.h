/*
 * Records messages for tests instead of delivering them. Posting, sending and posting to a target
 * each fill a list of their own in call order, held through counted pointers so that a message can
 * be looked at later. The reported queue size is a number the test sets: posting does not raise
 * it.
 */
#pragma once
#include "HBFrame/Halberd/cIHBMessage2Standard.h"
#include "HBFrame/Halberd/cIHBMessageServer2.h"
#include "HBFrame/Jaxell/Objects/cJXAutoRefCount.h"
#include "HBFrame/Jaxell/tests/Uncounted.h"

#include <functional>
#include <vector>

// Message server 2 as the application uses it: keeps what is posted and
// sent, and has a queue of a given size that each tick shortens by one.
class cFakeMessageServer2 : public cUncounted<cIHBMessageServer2>
{
public:
    bool MessageSend(cIHBMessage2* message) override
    {
        mSent.emplace_back(Standard(message));
        return true;
    }
    bool MessagePost(cIHBMessage2* message, bool) override
    {
        mPosted.emplace_back(Standard(message));
        return true;
    }
    bool AddNotification(cIHBMessageTarget2*, uint32) override { return true; }
    bool RemoveNotification(cIHBMessageTarget2*, uint32) override { return true; }
    void GeneralMessagePostToTarget(cIHBMessage2* message, cIHBMessageTarget2* target) override
    {
        mPostedToTargets.push_back({Standard(message), target});
    }
    void CancelGeneralMessagePostsToTarget(cIHBMessageTarget2*) override {}
    bool OnTick(uint32) override
    {
        ++mTicks;
        // The size is unsigned, so the check keeps it from wrapping at 0.
        if (mQueueSize > 0)
            --mQueueSize;
        // Runs after the size is lowered, so a callback that asks for it sees the new one.
        if (mOnTick)
            mOnTick();
        return true;
    }
    uint32 GetMessageQueueSize() override
    {
        ++mSizeChecks;
        return mQueueSize;
    }
    void SetAlwaysClearQueueOnTick(bool) override {}
    uint32 GetRefCount() override { return 1; }
    bool CreateMessage(uint32, uint32, void**) override { return false; }

    // The posted messages of a type.
    std::vector<cIHBMessage2Standard*> Posted(uint32 type) const
    {
        // These are plain pointers, good while mPosted still holds the messages.
        std::vector<cIHBMessage2Standard*> found;
        for (const auto& message : mPosted)
            if (message->GetType() == type)
                found.push_back(message);
        return found;
    }

    std::vector<cJXAutoRefCount<cIHBMessage2Standard>> mPosted;
    std::vector<cJXAutoRefCount<cIHBMessage2Standard>> mSent;
    struct PostedToTarget
    {
        cJXAutoRefCount<cIHBMessage2Standard> message;
        cIHBMessageTarget2* target;
    };
    std::vector<PostedToTarget> mPostedToTargets;
    uint32 mQueueSize = 0;
    int mTicks = 0;
    int mSizeChecks = 0;
    std::function<void()> mOnTick;

private:
    static cIHBMessage2Standard* Standard(cIHBMessage2* message)
    {
        // Nothing checks the real type: each message handed in must be a cIHBMessage2Standard, or
        // later reads through it are undefined.
        return static_cast<cIHBMessage2Standard*>(message);
    }
};
