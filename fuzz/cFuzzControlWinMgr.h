#pragma once
#include "HBFrame/HBWin/Window/cHBWinMgrBase.h"

#include <functional>

// A window manager without a platform: posted platform events are dropped,
// and a modal loop runs what the run gives it and ends at once.
class cFuzzControlWinMgr : public cHBWinMgrBase
{
public:
    bool HBWinMsgPost(uint32, uint64, uint64) override { return true; }
    bool SetMainWin(cIHBWin*) override { return false; }
    cIHBCanvas* GetCanvas() override { return nullptr; }
    uint64 ModalMessageLoop(cIHBWin*, cIHBFrameWork*, uint64 failed, uint64) override
    {
        if (duringModal)
            duringModal();
        return failed;
    }
    std::function<void()> duringModal;
};
