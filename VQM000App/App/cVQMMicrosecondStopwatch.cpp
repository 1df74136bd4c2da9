#include "VQM000App/App/cVQMMicrosecondStopwatch.h"

#include "VQMLib/Utility/VQMCycleClock.h"

#include <algorithm>

void cVQMMicrosecondStopwatch::Restart()
{
    mStart = Now();
    mbRunning = true;
}

uint32 cVQMMicrosecondStopwatch::GetElapsed() const
{
    if (!mbRunning)
        return 0;
    const uint64 now = Now();
    // A source that went back reads as no time at all.
    const uint64 elapsed = now > mStart ? now - mStart : 0;
    return uint32(std::min<uint64>(elapsed, kFullReading));
}

uint64 cVQMMicrosecondStopwatch::Now() const
{
    return mSource ? mSource() : VQMReadCycleClock() / 1000;
}
