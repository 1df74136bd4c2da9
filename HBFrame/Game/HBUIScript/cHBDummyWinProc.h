#pragma once
#include "HBFrame/HBWin/Window/cIHBWinProc.h"

// The procedure a generic window made from a layout has until game code
// installs its own: it accepts the window's init and shutdown notices and
// nothing else. While it lives it keeps the module's director counted.
class cHBDummyWinProc : public cIHBWinProc
{
public:
    static constexpr uint32 kInitNotice = 0xA2BF8AD0;
    static constexpr uint32 kShutdownNotice = 0xA2BF8AD1;

    // Counts by hand: each reference also holds the script director.
    bool QueryInterface(uint32 iid, void** out) override;
    uint32 AddRef() override;
    uint32 Release() override;
    bool DoWinMsg(cIHBWin* window, uint32 message, uint64 data1, uint64 data2, uint64 data3) override;

private:
    ~cHBDummyWinProc() override = default;

    uint32 mRefCount = 0;
};
