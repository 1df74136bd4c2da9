#pragma once
#include "HBFrame/Jaxell/JaxellUnix/cJXTimer.h"
#include "HBFrame/Sound/cHBSndSys.h"

#include <atomic>

// A sound system whose update the test runs itself, on a clock it
// advances: no timer thread takes part. The clock is every stopwatch's
// while the object lives.
class cManualSndSys : public cHBSndSys
{
public:
    cManualSndSys()
    {
        sNow = 1000;
        cJXTimer::SetTickSource(&Now);
    }

    static void Advance(uint64 ms) { sNow += ms; }
    static uint64 Now() { return sNow; }

protected:
    ~cManualSndSys() override { cJXTimer::SetTickSource(nullptr); }

    bool StartUpdateTimer() override { return true; }

private:
    static inline std::atomic<uint64> sNow{1000};
};
