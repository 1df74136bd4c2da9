#pragma once
#include "HBFrame/HBWin/Window/cIHBWinProc.h"
#include "HBFrame/Jaxell/Objects/cJXAutoRefCount.h"

#include <functional>

// Bounces the tutorial arrow of a region signpost: its child 0x4A630000
// touches the top of its parent twice every 1500 ms and falls back to the
// bottom in between.
class cVQMRegionSignpostAnimatorWinProc : public cIHBWinProc
{
public:
    static constexpr uint32 kBouncingWindowID = 0x4A630000;
    static constexpr uint32 kPeriodMs = 1500;

    // Milliseconds of the process's clock.
    using tClock = std::function<uint32()>;

    cVQMRegionSignpostAnimatorWinProc();

    bool QueryInterface(uint32 iid, void** out) override;
    uint32 AddRef() override { return ++mRefCount; }
    uint32 Release() override;
    bool DoWinProcMessage(cIHBWin* window, cHBMessage& message) override;

    void SetClock(tClock clock) { mClock = std::move(clock); }

    // Where the bouncing window's top goes t milliseconds into a bounce
    // inside a parent that leaves it room pixels to fall.
    static int32 BounceOffset(uint32 t, int32 room);

protected:
    virtual ~cVQMRegionSignpostAnimatorWinProc() = default;

private:
    void Bounce();

    uint32 mRefCount = 0;
    uint32 mStartMs = 0;
    cJXAutoRefCount<cIHBWin> mpBouncing;
    tClock mClock;
};
