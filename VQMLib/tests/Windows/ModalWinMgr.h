#pragma once
#include "HBFrame/HBWin/Window/cHBWinMgrBase.h"
#include "HBFrame/HBWin/Window/cIHBWin.h"

#include <deque>
#include <functional>

constexpr int kMaxModalTurns = 50;

// The platform side in memory: posts land in a queue. Each turn of a modal
// run first lets the test act on the window, then delivers the dialog ends
// and, while the run goes on, repaints the window.
class cModalWinMgr : public cHBWinMgrBase
{
public:
    bool HBWinMsgPost(uint32 type, uint64 data1, uint64 data2) override
    {
        mQueue.push_back({type, data1, data2, 0});
        return true;
    }
    bool SetMainWin(cIHBWin*) override { return false; }
    cIHBCanvas* GetCanvas() override { return nullptr; }
    bool FlushInputMessageQueue() override
    {
        ++mFlushes;
        return true;
    }
    uint64 ModalMessageLoop(cIHBWin* window, cIHBFrameWork*, uint64 failed, uint64) override
    {
        for (int turn = 0; turn < kMaxModalTurns; ++turn)
        {
            if (mOnTurn)
                mOnTurn(*window, turn);
            while (!mQueue.empty())
            {
                const cHBMessage posted = mQueue.front();
                mQueue.pop_front();
                if (posted.mType == cHBMessage::DlgEnd &&
                    posted.mData1 == uint64(reinterpret_cast<uintptr_t>(window)))
                    return posted.mData2;
            }
            window->Plot();
            ++mRepaints;
        }
        return failed;
    }

    std::function<void(cIHBWin&, int)> mOnTurn;
    std::deque<cHBMessage> mQueue;
    int mRepaints = 0;
    int mFlushes = 0;

protected:
    ~cModalWinMgr() override = default;
};
