#pragma once
#include "HBFrame/HBWin/Window/cIHBWin.h"
#include "HBFrame/HBWin/Window/cIHBWinMessageFilter.h"

#include <gtest/gtest.h>

#include <vector>

// Notes what it sees; takes one message type, and can ask for its own
// removal when it sees the first message.
class NotingFilter : public cIHBWinMessageFilter
{
public:
    explicit NotingFilter(uint32 takes = 0) : mTakes(takes) {}

    bool QueryInterface(uint32, void**) override { return false; }
    uint32 AddRef() override { return ++mRefs; }
    uint32 Release() override { return --mRefs; }
    bool DoMessage(cIHBWin* window, cHBMessage& message) override
    {
        seen.push_back(message.mType);
        if (mbRemoveSelf)
        {
            mbRemoveSelf = false;
            EXPECT_TRUE(window->RemoveMessageFilter(this));
            // Asked from inside a dispatch, the removal waits for its end.
            cHBMessage nested{cHBMessage::Command, 1, 0, 0};
            window->DoMessage(nested);
        }
        return message.mType == mTakes;
    }

    uint32 mRefs = 1;
    bool mbRemoveSelf = false;
    std::vector<uint32> seen;

private:
    uint32 mTakes;
};
